/*
 * Turns manifests into JSON text and back, and looks up single entries. Parsing goes from the
 * outside in: the document's shape and format, then the package and version, then each file entry.
 * The first check that fails ends it with a reason and no manifest, so a caller never gets a
 * half-filled one. The parser sorts the files by name, and the lookup depends on that order.
 */
#include "engine/packages/PackageManifest.h"

#include "engine/packages/PackageNaming.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace lt {

namespace {

constexpr int kFormat = 1;
// A manifest lists a package's files; anything far beyond this is not one of ours.
constexpr std::size_t kMaxFiles = 100000;

// Upper-case digits are refused, so one digest has just one accepted spelling and can be compared
// as plain text.
bool isHexDigest(const std::string& s) {
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Lets each check in the parser record its reason and return an empty result in one statement.
std::optional<PackageManifest> fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return std::nullopt;
}

} // namespace

std::uint64_t PackageManifest::totalBytes() const {
    std::uint64_t sum = 0;
    for (const auto& f : files) sum += f.size;
    return sum;
}

// Binary search, so a manifest built by hand must have its files sorted by name too. The search
// stops at the first name not less than the wanted one, hence the equality test: with "a" and "c"
// listed, looking for "b" stops at "c" and gives null. The pointer refers into `files` and is good
// only until that vector changes.
const PackageFileEntry* PackageManifest::find(std::string_view name) const {
    auto it = std::lower_bound(files.begin(), files.end(), name,
                               [](const PackageFileEntry& e, std::string_view n) { return e.name < n; });
    return it != files.end() && it->name == name ? &*it : nullptr;
}

std::string manifestToJson(const PackageManifest& manifest) {
    // The ordered JSON type keeps keys in the order written here; the plain one would sort them.
    // Entries follow the order of `manifest.files`, so equal text needs equal order.
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const auto& f : manifest.files)
        files.push_back({{"name", f.name}, {"size", f.size}, {"sha256", f.sha256}});
    nlohmann::ordered_json doc = {{"format", kFormat},
                                  {"package", manifest.package},
                                  {"version", manifest.version},
                                  {"files", std::move(files)}};
    return doc.dump(1) + "\n";
}

std::optional<PackageManifest> parseManifest(std::string_view text, std::string* error,
                                             std::string_view expectPackage, std::string_view expectVersion) {
    // The last argument turns off parse exceptions; bad text comes back as a discarded value
    // instead.
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail(error, "manifest is not a JSON object");
    auto format = doc.find("format");
    // The type is tested before the value is read, so a format of "1" or 1.0 is refused, not
    // converted.
    if (format == doc.end() || !format->is_number_integer() || format->get<long long>() != kFormat)
        return fail(error, "manifest format is not supported");
    auto package = doc.find("package");
    auto version = doc.find("version");
    auto files = doc.find("files");
    if (package == doc.end() || !package->is_string() || version == doc.end() || !version->is_string() ||
        files == doc.end() || !files->is_array())
        return fail(error, "manifest lacks package, version or files");

    PackageManifest m;
    m.package = package->get<std::string>();
    m.version = version->get<std::string>();
    if (!isSafePackageName(m.package) || !isSafePackageName(m.version))
        return fail(error, "manifest names an unsafe package or version");
    if (!expectPackage.empty() && m.package != expectPackage)
        return fail(error, "manifest is for package " + m.package);
    if (!expectVersion.empty() && m.version != expectVersion)
        return fail(error, "manifest is for version " + m.version);
    if (files->size() > kMaxFiles) return fail(error, "manifest lists too many files");

    std::set<std::string> seen;
    for (const auto& f : *files) {
        if (!f.is_object()) return fail(error, "manifest file entry is not an object");
        auto name = f.find("name");
        auto size = f.find("size");
        auto sha = f.find("sha256");
        // Sizes must be non-negative integers: 0 passes, -1 and 1.5 do not.
        if (name == f.end() || !name->is_string() || size == f.end() || !size->is_number_unsigned() ||
            sha == f.end() || !sha->is_string())
            return fail(error, "manifest file entry lacks name, size or sha256");
        PackageFileEntry e{name->get<std::string>(), size->get<std::uint64_t>(), sha->get<std::string>()};
        if (!isSafePackageName(e.name)) return fail(error, "manifest names an unsafe file: " + e.name);
        if (!isHexDigest(e.sha256)) return fail(error, "manifest digest of " + e.name + " is malformed");
        // The set's insert reports false when the name is already there.
        if (!seen.insert(e.name).second) return fail(error, "manifest lists " + e.name + " twice");
        m.files.push_back(std::move(e));
    }
    std::sort(m.files.begin(), m.files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return m;
}

} // namespace lt
