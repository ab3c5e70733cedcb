#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneObject.h"

namespace lt {

Scene::~Scene() {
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
