#pragma once
// Builds a package folder that any static web server can host unchanged: the files (asset bundles),
// "<Package>_<version>.manifest.json" and "<Package>.version". Output is deterministic: files are listed
// by name, the manifest text is canonical, so the same inputs give the same bytes.
#include "engine/packages/PackageManifest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lt {

class AssetBundleWriter;

class PackageWriter {
public:
    /// Both must be safe names (PackageNaming.h); write() refuses otherwise.
    PackageWriter(std::string packageName, std::string version);

    // Each add returns false, records why in error() and leaves the package unchanged when refused
    // (unsafe or duplicate name, unreadable source, a bundle that does not build).
    bool addFile(const std::string& name, std::vector<std::uint8_t> bytes);
    bool addFileFromPath(const std::string& name, const std::string& sourcePath);
    bool addBundle(const std::string& name, AssetBundleWriter& bundle);

    /// The manifest of what was added so far.
    PackageManifest manifest() const;

    /// Writes everything into `folder` (created when missing): the files, then the manifest, then the
    /// version file last, so a client that sees the new version always finds its manifest and files.
    /// Files of other versions already there are left alone: clients still on them keep working.
    bool write(const std::string& folder);

    const std::string& error() const { return error_; }

private:
    struct Item {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    bool admit(const std::string& name);

    std::string package_;
    std::string version_;
    std::vector<Item> items_; // sorted by name
    std::string error_;
};

} // namespace lt
