#pragma once
// The package manager: packages by name, one default package, and the scene source that builds a
// package's scenes. Owned by the engine as a service (engine.service<PackageSystem>()).
#include "engine/core/Engine.h"
#include "engine/packages/Package.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lt {

class AssetResolver;
class HttpClient;
class PackageSceneSource;

struct PackageSystemOptions {
    /// Host-mode caches live in "<cacheRoot>/<Package>/" (the persistent data folder + "/packages").
    std::filesystem::path cacheRoot;
    /// The application version; cached manifests of another version are dropped.
    std::string appVersion;
    /// The HTTP client for host and web modes, asked when a request is made (it may be installed later).
    std::function<HttpClient*()> http;
};

class PackageSystem {
public:
    PackageSystem(Engine& engine, PackageSystemOptions options);
    ~PackageSystem();
    PackageSystem(const PackageSystem&) = delete;
    PackageSystem& operator=(const PackageSystem&) = delete;

    /// The package of that name, or null.
    Package* getPackage(const std::string& name) const;
    /// The package of that name, created when missing; null for a name that is not a safe path segment.
    Package* createPackage(const std::string& name);
    /// Makes an existing package the default one; false when there is none of that name.
    bool setDefaultPackage(const std::string& name);
    /// The default package, or null before one was set.
    Package* defaultPackage() const { return default_; }
    std::vector<Package*> packages() const;

    Engine& engine() { return engine_; }
    HttpClient* http() const { return options_.http ? options_.http() : nullptr; }
    const PackageSystemOptions& options() const { return options_; }
    /// Asked for the assets a package's bundles do not hold, so packages share the app's interface
    /// sprites instead of each carrying copies; none by default. Packages opened later use it.
    void setSharedAssets(std::shared_ptr<AssetResolver> shared) { sharedAssets_ = std::move(shared); }
    const std::shared_ptr<AssetResolver>& sharedAssets() const { return sharedAssets_; }

    /// Asks the engine to load `path` from `package` (see Package::loadSceneAsync).
    PackageOperation requestSceneLoad(Package& package, const std::string& path, LoadSceneMode mode);
    /// Scene source side: builds `name` when it is a scene of a requested or set-up package.
    std::optional<bool> buildScene(const std::string& name, Scene& scene, std::string& error);

private:
    Engine& engine_;
    PackageSystemOptions options_;
    std::shared_ptr<AssetResolver> sharedAssets_;
    std::map<std::string, std::unique_ptr<Package>> packages_;
    Package* default_ = nullptr;
    std::shared_ptr<PackageSceneSource> source_;
    // Scene loads asked for and not built yet: path → package and the result to set.
    std::map<std::string, std::pair<Package*, PackageOperation>> pendingLoads_;
};

} // namespace lt
