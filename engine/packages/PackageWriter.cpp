/*
 * Collects files in memory and writes them out as a package folder with its manifest and version
 * file. Every way of adding ends in the same insert, after a check that the name is safe and free.
 * The items stay sorted by name, and the manifest is computed from them on demand, so it reflects
 * what has been added up to that call.
 */
#include "engine/packages/PackageWriter.h"

#include "engine/assets/AssetBundleWriter.h"
#include "engine/packages/PackageFiles.h"
#include "engine/packages/PackageNaming.h"
#include "engine/packages/Sha256.h"

#include <algorithm>
#include <filesystem>

namespace lt {

PackageWriter::PackageWriter(std::string packageName, std::string version)
    : package_(std::move(packageName)), version_(std::move(version)) {}

// Shared gate of the add methods; it sets the error text but changes no items. For a package
// "core", the file name "core.version" is refused, while "other.version" is allowed.
bool PackageWriter::admit(const std::string& name) {
    if (!isSafePackageName(name)) {
        error_ = "unsafe file name: " + name;
        return false;
    }
    const bool taken = std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.name == name; });
    // The version file and manifests share the folder with the files; a file must not shadow them.
    if (taken || name == packageVersionFileName(package_) || name.ends_with(".manifest.json")) {
        error_ = "file name taken: " + name;
        return false;
    }
    return true;
}

bool PackageWriter::addFile(const std::string& name, std::vector<std::uint8_t> bytes) {
    if (!admit(name)) return false;
    Item item{name, std::move(bytes)};
    // Inserting at the sorted position gives the manifest the name order its lookup needs,
    // whatever order files are added in.
    auto at = std::lower_bound(items_.begin(), items_.end(), name,
                               [](const Item& i, const std::string& n) { return i.name < n; });
    items_.insert(at, std::move(item));
    return true;
}

bool PackageWriter::addFileFromPath(const std::string& name, const std::string& sourcePath) {
    auto data = readPackageFile(sourcePath);
    if (!data) {
        error_ = "cannot read " + sourcePath;
        return false;
    }
    return addFile(name, std::vector<std::uint8_t>(data->begin(), data->end()));
}

bool PackageWriter::addBundle(const std::string& name, AssetBundleWriter& bundle) {
    // Checked before the build so that a refused name costs no work; addFile checks it again.
    if (!admit(name)) return false;
    auto bytes = bundle.build();
    // An empty build result counts as failure, so the bundle's own error is passed on.
    if (bytes.empty()) {
        error_ = "bundle " + name + " does not build: " + bundle.error();
        return false;
    }
    return addFile(name, std::move(bytes));
}

// Hashes every item again on each call, as no digest is stored.
PackageManifest PackageWriter::manifest() const {
    PackageManifest m{package_, version_, {}};
    for (const auto& item : items_) {
        // The view borrows the item's bytes without copying them.
        std::string_view view(reinterpret_cast<const char*>(item.bytes.data()), item.bytes.size());
        m.files.push_back({item.name, item.bytes.size(), Sha256::ofBytes(view)});
    }
    return m;
}

// Stops at the first write that fails. Files written before that stay in the folder, but the
// version file is not yet replaced, so it still names the earlier version if there was one.
bool PackageWriter::write(const std::string& folder) {
    if (!isSafePackageName(package_) || !isSafePackageName(version_)) {
        error_ = "unsafe package name or version: " + package_ + " " + version_;
        return false;
    }
    std::error_code ec;
    // A folder that cannot be created shows up as an error of the first write below.
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path dir(folder);
    for (const auto& item : items_) {
        std::string_view view(reinterpret_cast<const char*>(item.bytes.data()), item.bytes.size());
        if (!writePackageFileAtomically((dir / item.name).string(), view, &error_)) return false;
    }
    if (!writePackageFileAtomically((dir / packageManifestFileName(package_, version_)).string(),
                                    manifestToJson(manifest()), &error_))
        return false;
    return writePackageFileAtomically((dir / packageVersionFileName(package_)).string(), version_ + "\n", &error_);
}

} // namespace lt
