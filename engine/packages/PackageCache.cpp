/*
 * Keeps a package's files and manifests on disk and remembers in verified_ which files were
 * hashed, and at what size and mtime. The constructor loads that record; isCached adds to it by
 * hashing a file in place, acceptDownload by hashing a part and renaming it. Changes set dirty_
 * and reach the disk only through flush, which dropVersion calls itself; after the other two the
 * caller has to. The record is a shortcut, so losing it costs time, not files.
 */
#include "engine/packages/PackageCache.h"

#include "engine/packages/PackageFiles.h"
#include "engine/packages/PackageNaming.h"
#include "engine/packages/Sha256.h"

#include <nlohmann/json.hpp>

namespace lt {

namespace fs = std::filesystem;

PackageCache::PackageCache(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_ / "files", ec);
    fs::create_directories(folder_ / "manifests", ec);
    loadRecord();
}

std::string PackageCache::filePath(const std::string& name) const { return (folder_ / "files" / name).string(); }

std::string PackageCache::partialPath(const std::string& name) const {
    return filePath(name) + std::string(kPartialSuffix);
}

fs::path PackageCache::manifestPath(const std::string& package, const std::string& version) const {
    return folder_ / "manifests" / packageManifestFileName(package, version);
}

void PackageCache::checkAppVersion(const std::string& appVersion) {
    const std::string marker = (folder_ / "appversion").string();
    auto stored = readPackageFile(marker);
    if (stored && *stored == appVersion) return;
    std::error_code ec;
    // With no marker yet nothing is deleted; the version is only recorded.
    if (stored) {
        for (const auto& e : fs::directory_iterator(folder_ / "manifests", ec)) fs::remove(e.path(), ec);
    }
    // Written after the removal, so a crash in between leaves the old marker and the next start
    // removes the rest.
    writePackageFileAtomically(marker, appVersion);
}

std::optional<PackageManifest> PackageCache::loadManifest(const std::string& package, const std::string& version,
                                                          std::string* error) const {
    if (!isSafePackageName(package) || !isSafePackageName(version)) {
        if (error) *error = "unsafe package name or version";
        return std::nullopt;
    }
    const fs::path path = manifestPath(package, version);
    auto text = readPackageFile(path.string());
    if (!text) {
        if (error) *error = "no cached manifest " + path.filename().string();
        return std::nullopt;
    }
    auto manifest = parseManifest(*text, error, package, version);
    // Parsing also fails when the text names another package or version, so a manifest stored
    // under the wrong name is removed too.
    if (!manifest) {
        std::error_code ec;
        fs::remove(path, ec);
    }
    return manifest;
}

bool PackageCache::saveManifest(const PackageManifest& manifest, std::string* error) {
    return writePackageFileAtomically(manifestPath(manifest.package, manifest.version).string(),
                                      manifestToJson(manifest), error);
}

// The raw tick count of the file clock, meant only to be compared for equality with an earlier
// value from here.
std::optional<std::int64_t> PackageCache::mtimeOf(const std::string& path) const {
    std::error_code ec;
    auto t = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::int64_t>(t.time_since_epoch().count());
}

bool PackageCache::isCached(const PackageFileEntry& entry) {
    const std::string path = filePath(entry.name);
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return false;
    const auto mtime = mtimeOf(path);
    auto it = verified_.find(entry.name);
    // An unchanged size and mtime let the recorded digest stand in for hashing. It is still
    // compared with the entry, because another manifest may list the same name with different
    // contents.
    if (it != verified_.end() && mtime && it->second.size == size && it->second.mtime == *mtime)
        return it->second.sha256 == entry.sha256 && size == entry.size;
    // Unknown or changed since it was checked: hash it once.
    std::uint64_t hashedSize = 0;
    // A wrong size settles it without reading the file: with 600 bytes on disk and 1000 in the
    // entry, the digest stays empty and the file is removed below. hashedSize catches a file that
    // changed length between the size query and the hashing.
    const std::string digest = size == entry.size ? Sha256::ofFile(path, &hashedSize) : std::string();
    if (digest.empty() || digest != entry.sha256 || hashedSize != entry.size) {
        // A file that is not what the manifest says is never used; the next download replaces it.
        fs::remove(path, ec);
        if (it != verified_.end()) verified_.erase(it);
        dirty_ = true;
        return false;
    }
    verified_[entry.name] = {entry.size, entry.sha256, mtime.value_or(0)};
    dirty_ = true;
    return true;
}

bool PackageCache::acceptDownload(const PackageFileEntry& entry, std::string* error) {
    const std::string part = partialPath(entry.name);
    std::uint64_t size = 0;
    const std::string digest = Sha256::ofFile(part, &size);
    std::error_code ec;
    // The check runs on the part, before the rename, so unverified bytes never appear under the
    // real name.
    if (digest.empty() || size != entry.size || digest != entry.sha256) {
        fs::remove(part, ec);
        if (error)
            *error = entry.name + " does not match its manifest (" + std::to_string(size) + " bytes, expected " +
                     std::to_string(entry.size) + ")";
        return false;
    }
    const std::string path = filePath(entry.name);
    fs::rename(part, path, ec);
    if (ec) {
        fs::remove(part, ec);
        if (error) *error = "cannot move " + entry.name + " into the cache";
        return false;
    }
    // The mtime is read from the final path after the rename, so the next isCached finds the same
    // value and skips hashing. If it cannot be read, 0 is stored, and a later differing mtime just
    // leads to a new hash.
    verified_[entry.name] = {entry.size, entry.sha256, mtimeOf(path).value_or(0)};
    dirty_ = true;
    return true;
}

void PackageCache::loadRecord() {
    auto text = readPackageFile((folder_ / "verified.json").string());
    if (!text) return;
    // The false turns parse exceptions off; damaged text gives a discarded value, which fails the
    // object test.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return; // a damaged record only costs hashing again
    for (auto& [name, v] : doc.items()) {
        if (!v.is_object() || !isSafePackageName(name)) continue;
        auto size = v.find("size");
        auto sha = v.find("sha256");
        auto mtime = v.find("mtime");
        // A malformed entry is skipped alone and the others still load. Unlike the size, mtime may
        // be negative, since the file clock's epoch can lie later than the file's time.
        if (size == v.end() || !size->is_number_unsigned() || sha == v.end() || !sha->is_string() ||
            mtime == v.end() || !mtime->is_number_integer())
            continue;
        verified_[name] = {size->get<std::uint64_t>(), sha->get<std::string>(), mtime->get<std::int64_t>()};
    }
}

void PackageCache::flush() {
    if (!dirty_) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [name, v] : verified_) doc[name] = {{"size", v.size}, {"sha256", v.sha256}, {"mtime", v.mtime}};
    // A failed write leaves dirty_ set, so the next flush tries again.
    if (writePackageFileAtomically((folder_ / "verified.json").string(), doc.dump())) dirty_ = false;
}

bool PackageCache::dropVersion(const PackageManifest& manifest) {
    bool ok = true;
    for (const auto& entry : manifest.files) {
        std::error_code ec;
        // Removing a file that does not exist is no error, so entries that were never downloaded
        // do not make the result false.
        fs::remove(filePath(entry.name), ec);
        fs::remove(partialPath(entry.name), ec);
        if (ec) ok = false;
        if (verified_.erase(entry.name)) dirty_ = true;
    }
    std::error_code ec;
    fs::remove(manifestPath(manifest.package, manifest.version), ec);
    flush();
    return ok && !ec;
}

int PackageCache::clearFiles(std::string* error) {
    std::error_code ec;
    int removed = 0;
    bool failed = false;
    for (const auto& e : fs::directory_iterator(folder_ / "files", ec)) {
        // Each entry has its own error code, so one that cannot be removed does not stop the rest.
        std::error_code rec;
        if (fs::remove_all(e.path(), rec) > 0 && !rec) ++removed;
        else failed = true;
    }
    // The record goes even when some files stayed behind; those are hashed again if asked for.
    // With verified.json removed as well, there is nothing left for flush to write.
    verified_.clear();
    dirty_ = false;
    fs::remove(folder_ / "verified.json", ec);
    if (failed) {
        if (error) *error = "some cached files could not be removed from " + (folder_ / "files").string();
        return -1;
    }
    return removed;
}

} // namespace lt
