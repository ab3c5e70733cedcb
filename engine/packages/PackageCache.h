#pragma once
// The on-disk cache of one package (host mode), under "<data>/packages/<Package>/":
//   manifests/<Package>_<version>.manifest.json   manifests fetched from the hosts
//   files/<name>                                  files whose size and SHA-256 matched their manifest
//   files/<name>.part                             downloads in progress (kept to resume)
//   verified.json                                 files already hashed: name, size, digest, mtime
//   appversion                                    the application version that wrote the manifests
// A file only gets its real name after it was verified, so a crash never leaves a broken file that
// looks whole. The verified record saves hashing every cached file on every start: a file is hashed once,
// and again only when its size or modification time changed.
#include "engine/packages/PackageManifest.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace lt {

class PackageCache {
public:
    explicit PackageCache(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    std::string filePath(const std::string& name) const;
    std::string partialPath(const std::string& name) const;

    /// When the application version differs from the one that wrote the cached manifests (the app was
    /// updated over an older installation), every cached manifest goes; cached files stay.
    void checkAppVersion(const std::string& appVersion);

    /// The cached manifest of `version`; none when absent or damaged (a damaged one is removed).
    std::optional<PackageManifest> loadManifest(const std::string& package, const std::string& version,
                                                std::string* error = nullptr) const;
    bool saveManifest(const PackageManifest& manifest, std::string* error = nullptr);

    /// True when "files/<name>" matches `entry`; hashes the file at most once while it stays unchanged.
    /// A file that does not match is removed so it cannot be used by mistake.
    bool isCached(const PackageFileEntry& entry);
    /// Moves a finished download into place after checking it; false (and the part removed) on mismatch.
    bool acceptDownload(const PackageFileEntry& entry, std::string* error = nullptr);
    /// Writes the verified record when it changed.
    void flush();

    /// Removes the files of `manifest` and the manifest itself (a version that turned out unusable);
    /// false when something could not be removed.
    bool dropVersion(const PackageManifest& manifest);
    /// Removes every cached file, download in progress and the record; manifests stay. Number of files
    /// removed, or -1 (reason in `error`) when something could not be removed.
    int clearFiles(std::string* error = nullptr);

private:
    struct Verified {
        std::uint64_t size = 0;
        std::string sha256;
        std::int64_t mtime = 0;
    };
    std::filesystem::path manifestPath(const std::string& package, const std::string& version) const;
    std::optional<std::int64_t> mtimeOf(const std::string& path) const;
    void loadRecord();

    std::filesystem::path folder_;
    std::map<std::string, Verified> verified_;
    bool dirty_ = false;
};

} // namespace lt
