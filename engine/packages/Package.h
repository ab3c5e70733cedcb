#pragma once
// One package: a named, versioned set of files (asset bundles) holding scenes and their assets. A package
// is initialised in a play mode, asked for its current version, moved to a version's manifest, brought
// up to date by a downloader (host mode), and then loads scenes by their path from its bundles.
// Every operation reports on the main thread; local ones finish at once.
#include "engine/assets/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/packages/PackageDownloader.h"
#include "engine/packages/PackageManifest.h"
#include "engine/packages/PackageTypes.h"
#include "engine/packages/RemoteServices.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace lt {

class PackageSystem;
class PackageCache;
class PackageAssetResolver;
class RemoteFetch;

struct PackageInitParameters {
    PlayMode mode = PlayMode::Host;
    /// EditorSimulate and Offline: the package folder (version file, manifests, files) read in place.
    std::filesystem::path localFolder;
    /// Host and Web: the main and fallback addresses of the package's files.
    std::shared_ptr<const RemoteServices> remote;
};

class Package {
public:
    Package(PackageSystem& system, std::string name);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& name() const { return name_; }
    PlayMode playMode() const { return mode_; }
    /// True once an initialisation succeeded.
    bool initialized() const { return initialized_; }

    /// Sets the package up in a play mode (host mode: its cache under the system's cache root).
    PackageOperation initialize(const PackageInitParameters& parameters);

    /// The package's current version: the version file, from the hosts in host and web modes (with a
    /// time stamp query so no cache on the way answers for the host), read in place otherwise.
    AsyncResultPtr<PackageVersionResult> requestPackageVersion(bool appendTimeTicks = true, int timeoutSeconds = 60);

    /// Makes `version`'s manifest the active one. Host mode uses the cached manifest when there is one,
    /// else fetches and caches it, so it works offline for a version fetched before.
    PackageOperation updatePackageManifest(const std::string& version, int timeoutSeconds = 60);
    /// The active manifest, or null before a successful update.
    const PackageManifest* activeManifest() const { return active_ ? &*active_ : nullptr; }

    /// A downloader for the active manifest's files that are not cached yet (none outside host mode or
    /// without an active manifest). Checking the cache hashes a file at most once while it is unchanged.
    std::shared_ptr<PackageDownloader> createDownloader(int maxConcurrent = 10, int retries = 3);

    /// Loads the scene whose document is the text asset named `path` in this package's bundles; the
    /// result is ready once the scene is loaded (or failed). Needs an active manifest with every file
    /// present and matching it.
    PackageOperation loadSceneAsync(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);

    /// Forgets the active version: closes its bundles and, in host mode, removes its cached files and
    /// manifest, so a version whose files verify but cannot be used is fetched afresh next time.
    PackageOperation dropActiveVersion();
    /// Removes every cached file of the package (host mode; nothing to clear otherwise).
    PackageOperation clearAllCacheFiles();

    // For the system's scene source. A scene is found by its path or by its bare name (the path's file
    // name without extension: "RedeZuZidLevel" for ".../RedeZuZid/RedeZuZidLevel.scene").
    bool hasScene(const std::string& path) const;
    /// The path of the scene named `name` (its path or bare name); empty when the package holds none.
    std::string scenePath(const std::string& name) const;
    bool buildScene(Engine& engine, const std::string& path, Scene& scene, std::string& error);

private:
    std::filesystem::path localPath(const std::string& fileName) const;
    /// Opens every bundle of the active manifest after checking its file; empty on success, else why.
    std::string openBundles();
    void fetchWebFiles(PackageOperation done, std::function<void()> then);
    void closeBundles();

    PackageSystem& system_;
    std::string name_;
    PlayMode mode_ = PlayMode::Host;
    bool initialized_ = false;
    std::filesystem::path localFolder_;
    std::shared_ptr<const RemoteServices> remote_;
    std::shared_ptr<PackageCache> cache_;
    std::optional<PackageManifest> active_;

    // A newer request of the same kind replaces an older one, which then fails as superseded.
    std::unique_ptr<RemoteFetch> versionFetch_;
    AsyncResultPtr<PackageVersionResult> versionResult_;
    std::unique_ptr<RemoteFetch> manifestFetch_;
    PackageOperation manifestResult_;
    std::vector<std::unique_ptr<RemoteFetch>> webFetches_;
    std::map<std::string, std::string> webFiles_; // web mode: verified file bytes by "name:sha256"

    std::string bundlesVersion_;
    std::vector<AssetBundlePtr> bundles_;
    std::map<std::string, std::size_t> scenes_; // scene path → bundle index
    std::map<std::string, std::string> sceneNames_; // bare scene name → scene path (first in path order)
    std::shared_ptr<PackageAssetResolver> resolver_;
    std::set<std::string> verifiedLocal_; // "name:sha" checked in place (editor and offline)
};

} // namespace lt
