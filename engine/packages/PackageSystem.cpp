/*
 * Owns the packages and connects them to the engine's scene loading. A load request is stored
 * under its scene path with its package and result, then the engine is asked to load that path.
 * When the engine comes back through the scene source, the stored request is taken out, the
 * package builds the scene and the result is set. Scenes nobody requested are looked up in the
 * packages themselves.
 */
#include "engine/packages/PackageSystem.h"

#include "engine/core/Log.h"
#include "engine/packages/PackageNaming.h"
#include "engine/packages/PackageSceneSource.h"

namespace lt {

PackageSystem::PackageSystem(Engine& engine, PackageSystemOptions options)
    : engine_(engine), options_(std::move(options)), source_(std::make_shared<PackageSceneSource>(this)) {
    engine_.addSceneSource(source_);
}

PackageSystem::~PackageSystem() {
    // The engine shares ownership of the source and may keep it longer than this object, so its
    // pointer back is cleared first.
    source_->detach();
    // Whoever still awaits a scene load learns that it will not happen.
    for (auto& [path, pending] : pendingLoads_)
        if (!pending.second->ready()) pending.second->set({false, "package system shut down"});
}

Package* PackageSystem::getPackage(const std::string& name) const {
    auto it = packages_.find(name);
    return it == packages_.end() ? nullptr : it->second.get();
}

Package* PackageSystem::createPackage(const std::string& name) {
    if (Package* existing = getPackage(name)) return existing;
    if (!isSafePackageName(name)) {
        logger().error("Package name refused: \"" + name + "\"");
        return nullptr;
    }
    // The map holds packages by unique_ptr, so pointers handed out stay valid as more packages are
    // added.
    auto& slot = packages_[name];
    slot = std::make_unique<Package>(*this, name);
    return slot.get();
}

bool PackageSystem::setDefaultPackage(const std::string& name) {
    Package* p = getPackage(name);
    if (!p) return false;
    default_ = p;
    return true;
}

std::vector<Package*> PackageSystem::packages() const {
    std::vector<Package*> out;
    for (const auto& [name, p] : packages_) out.push_back(p.get());
    return out;
}

PackageOperation PackageSystem::requestSceneLoad(Package& package, const std::string& path, LoadSceneMode mode) {
    auto result = std::make_shared<AsyncResult<PackageResult>>();
    // The entry is stored before the engine is asked, so it is in place whenever the build comes.
    // try_emplace leaves an existing entry as it was.
    auto [it, inserted] = pendingLoads_.try_emplace(path, &package, result);
    if (!inserted) {
        // A second request for the same path before the first was built: the later one wins.
        if (!it->second.second->ready()) it->second.second->set({false, "superseded by a later load"});
        it->second = {&package, result};
    }
    engine_.loadScene(path, mode);
    return result;
}

std::optional<bool> PackageSystem::buildScene(const std::string& name, Scene& scene, std::string& error) {
    auto pending = pendingLoads_.find(name);
    if (pending != pendingLoads_.end()) {
        // Copies the package pointer and the result, since the entry is erased before the build. A
        // new request for the same path made during the build then gets an entry of its own.
        auto [package, result] = pending->second;
        pendingLoads_.erase(pending);
        const bool ok = package->buildScene(engine_, name, scene, error);
        if (!result->ready()) result->set({ok, ok ? std::string() : error});
        return ok;
    }
    // A scene reloaded by its name (a game restarting itself) comes from the package that holds it.
    if (default_ && default_->hasScene(name)) return default_->buildScene(engine_, name, scene, error);
    // The remaining packages are tried in name order, and the first one holding the scene builds
    // it.
    for (const auto& [n, p] : packages_)
        if (p->hasScene(name)) return p->buildScene(engine_, name, scene, error);
    // No value means that no package has this scene, which differs from false, a build that
    // failed.
    return std::nullopt;
}

} // namespace lt
