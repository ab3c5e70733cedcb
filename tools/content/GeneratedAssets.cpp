/*
 * Turns a folder's request file into assets in a bundle. Each key picks a registered generator,
 * each entry is matched against the names that generator offers, and the matches are added once
 * each in sorted order. Kinds are handled one after another, so a failure in a later kind leaves
 * the assets of earlier ones in the bundle.
 */
#include "tools/content/GeneratedAssets.h"

#include "tools/content/OutputTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace lt::content {

// The error text in addRequested spells these kinds out by hand, so a new kind has to be added
// there too.
const std::vector<std::string>& knownAssetKinds() {
    static const std::vector<std::string> kinds = {"pictures", "sounds"};
    return kinds;
}

// The star counts only at the end: "coin*" takes "coin" and "coin_big", a lone "*" takes every
// name, and "c*n" matches only a name spelt just so.
bool matchesAssetPattern(std::string_view pattern, std::string_view name) {
    if (pattern.ends_with('*')) return name.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == name;
}

// Null lets addRequested tell a known kind without a generator, which is skipped, from one it can
// serve.
const AssetGenerator* GeneratorRegistry::find(const std::string& kind) const {
    const auto it = generators_.find(kind);
    return it == generators_.end() ? nullptr : it->second;
}

bool GeneratorRegistry::addRequested(const std::filesystem::path& folder, AssetBundleWriter& bundle,
                                     std::string& error, const std::function<void(const std::string&)>& warn) const {
    const std::filesystem::path file = folder / kRequestFile;
    std::error_code ec;
    // No request file is a success; the error code keeps a failed file check from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return true;
    bool ok = false;
    const auto bytes = readFileBytes(file, &ok);
    const auto doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!ok || !doc.is_object()) {
        error = file.string() + ": not a JSON object";
        return false;
    }
    for (const auto& [kind, entries] : doc.items()) {
        const auto& kinds = knownAssetKinds();
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            error = file.string() + ": \"" + kind + "\" is not an asset kind (pictures, sounds)";
            return false;
        }
        if (!entries.is_array()) {
            error = file.string() + ": \"" + kind + "\" must be a list of names";
            return false;
        }
        // Entries of a kind without a generator are not checked at all, and an empty list passes
        // without a warning.
        const AssetGenerator* generator = find(kind);
        if (!generator) {
            if (warn && !entries.empty()) warn(file.string() + ": nothing makes \"" + kind + "\" yet; skipped");
            continue;
        }
        const std::vector<std::string> names = generator->names();
        std::vector<std::string> wanted;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string where = file.string() + ": " + kind + "[" + std::to_string(i) + "]";
            if (!entries[i].is_string() || entries[i].get<std::string>().empty()) {
                error = where + " must be a name or a prefix ending in *";
                return false;
            }
            const std::string pattern = entries[i].get<std::string>();
            bool any = false;
            for (const std::string& n : names) {
                if (!matchesAssetPattern(pattern, n)) continue;
                // Set before the duplicate test, so with ["coin*", "coin"] the second entry still
                // counts as matched although it adds nothing new.
                any = true;
                if (std::find(wanted.begin(), wanted.end(), n) == wanted.end()) wanted.push_back(n);
            }
            if (!any) {
                error = where + ": no " + kind + " named \"" + pattern + "\"";
                return false;
            }
        }
        // Sorting makes the order of adding independent of how the entries are arranged in the
        // request file.
        std::sort(wanted.begin(), wanted.end());
        for (const std::string& n : wanted) {
            if (!generator->addTo(n, bundle, error)) {
                // The generator's own reason is kept at the end, behind the file, kind and name.
                error = file.string() + ": " + kind + " " + n + ": " + error;
                return false;
            }
        }
    }
    return true;
}

} // namespace lt::content
