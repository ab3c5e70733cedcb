/*
 * Holds a scene's list of roots, which owns them, and keeps new objects consistent: each is linked
 * to its owner, then given a scene, then has its active state computed, because activation
 * requires a scene.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"

namespace lt {

namespace {
// "Assets/Screens/HomePage.scene" becomes "HomePage.scene", then "HomePage". The cut is at the
// first dot, a leading dot is kept, and a path ending in '/' is returned whole.
std::string nameFromPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = file.find('.');
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file.empty() ? path : file;
}
} // namespace

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), path_(name), name_(nameFromPath(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Every root is torn down while all of them still exist; only then are they freed.
    for (auto& r : roots_) Lifecycle::tearDown(*r);
    roots_.clear();
}

std::vector<SceneObject*> Scene::rootsSnapshot() const {
    std::vector<SceneObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

SceneObject* Scene::find(const std::string& path) const {
    const auto slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        // Root names may repeat, so a failed match moves on to the next root.
        if (SceneObject* o = r->find(std::string_view(path).substr(slash + 1))) return o;
    }
    return nullptr;
}

SceneObject* Scene::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(engine_, std::move(name));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
        // The parent's scene wins over this one.
        raw->setScene(parent->scene_);
        raw->refreshActive(parent->activeInHierarchy_);
    } else {
        roots_.push_back(std::move(obj));
        raw->setScene(this);
        raw->refreshActive(loaded_);
    }
    return raw;
}

} // namespace lt
