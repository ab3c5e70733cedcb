#pragma once
// A named node of a scene: transform, active flag, tag, layer, children and components.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

class Scene;
class Engine;

class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;

    Engine& engine() const { return engine_; }
    Scene* scene() const { return scene_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates this object; enable/disable hooks run for the subtree at once.
    void setActive(bool active);

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return children_[i].get(); }
    /// Children in order, as a copy safe to iterate while the hierarchy changes.
    std::vector<SceneObject*> childrenSnapshot() const;
    /// Re-parents this object (nullptr: a root of its scene). With worldPositionStays the world pose is kept.
    void setParent(SceneObject* newParent, bool worldPositionStays = true);
    /// A descendant by relative path "A/B/C" (inactive ones included), or nullptr.
    SceneObject* find(std::string_view path) const;
    /// The path from the scene root, "Root/Child/Leaf".
    std::string path() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(-1); }
    void setAsFirstSibling() { setSiblingIndex(0); }
    bool isDescendantOf(const SceneObject* ancestor) const;
    /// Adds a detached object (no parent, no scene) as the last child; for loaders building trees.
    SceneObject* adoptChild(std::unique_ptr<SceneObject> child);

    // Components.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), detail::callbackMask<T>(), nullptr);
        return raw;
    }
    /// Adds a component made elsewhere (scene documents, copies) with its callback mask and type.
    Component* attach(std::unique_ptr<Component> c, unsigned callbackMask, const ComponentType* type,
                      bool runLifecycle = true);
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    Component* componentAt(std::size_t i) const { return components_[i].get(); }

    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Lifecycle;

    void setScene(Scene* s);
    void refreshActive(bool parentActive);

    Engine& engine_;
    std::string name_;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // becomes true when placed in a scene under active parents
    bool destroyQueued_ = false;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

} // namespace lt
