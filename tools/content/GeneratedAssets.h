#pragma once
// Assets the tool makes itself rather than copies: pictures drawn from content/pictures/ recipes, sounds
// synthesised from content/sounds/, and so on. A bundle folder (a package folder or a server bundle folder)
// asks for them in its "assets.json":
//
//   { "pictures": ["mergefruit_*", "coin"], "sounds": ["merge"] }
//
// Each key is an asset kind; each entry is a name, or a prefix ending in "*" that takes every name with that
// prefix. Every kind has one generator registered under its key; a generator lists the names it can make and
// adds one of them to a bundle. assets.json itself is not shipped.
#include "engine/assets/AssetBundleWriter.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lt::content {

class AssetGenerator {
public:
    virtual ~AssetGenerator() = default;
    /// Every name this generator can make, sorted.
    virtual std::vector<std::string> names() const = 0;
    /// Adds the asset `name` (one of names()) to `bundle`; false with the reason in `error`.
    virtual bool addTo(const std::string& name, AssetBundleWriter& bundle, std::string& error) const = 0;
};

/// The asset kinds that assets.json files may name. "pictures" and "sounds" are the kinds the content
/// scheme knows; a known kind that has no generator yet is warned about and skipped, any other key fails.
class GeneratorRegistry {
public:
    static constexpr std::string_view kRequestFile = "assets.json";

    /// Registers `generator` (not owned) under `kind`; a later registration replaces an earlier one.
    void add(const std::string& kind, const AssetGenerator* generator) { generators_[kind] = generator; }
    const AssetGenerator* find(const std::string& kind) const;

    /// Reads `folder`/assets.json (nothing to do when there is none) and adds every asset it asks for to
    /// `bundle`. Fails, naming the file and the entry, when the file is not the expected JSON, a key is not an
    /// asset kind, or an entry matches nothing.
    bool addRequested(const std::filesystem::path& folder, AssetBundleWriter& bundle, std::string& error,
                      const std::function<void(const std::string&)>& warn) const;

private:
    std::map<std::string, const AssetGenerator*> generators_;
};

/// Kinds an assets.json may name.
const std::vector<std::string>& knownAssetKinds();

/// True when `pattern` is `name`, or ends in "*" and `name` begins with what comes before it.
bool matchesAssetPattern(std::string_view pattern, std::string_view name);

} // namespace lt::content
