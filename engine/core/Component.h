#pragma once
// Components: behaviour attached to a scene object. The engine calls the lifecycle hooks in this order:
// awake (once, when the object is first active), onEnable (each time it becomes active and enabled),
// start (once, before its first update or fixed update), fixedUpdate (every fixed step), update (every
// frame), lateUpdate (after all updates), onDisable (when it stops being active and enabled) and onDestroy
// (once, if it was awoken). A component that does not override update, lateUpdate or fixedUpdate costs
// nothing in those passes.
#include "engine/core/ComponentAllocator.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <type_traits>

namespace lt {

class Engine;
class SceneObject;
class Transform;
struct ComponentType;

namespace detail {
enum CallbackBits : unsigned { kUpdateBit = 1, kLateUpdateBit = 2, kFixedUpdateBit = 4 };
template <class T>
constexpr unsigned callbackMask();
} // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Pooled by size (see ComponentAllocator.h). Sized delete: the engine deletes through the base with
    // a virtual destructor, so the size passed is the dynamic type's.
    static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
    static void operator delete(void* p, std::size_t size) noexcept { detail::freeComponent(p, size); }

    // Lifecycle hooks. Public so the engine can tell at compile time which ones a type overrides.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    SceneObject& object() const { return *object_; }
    SceneObject* objectPtr() const { return object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component; onEnable/onDisable follow when its object is active.
    void setEnabled(bool on);
    /// Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    /// The registered type of this component, or nullptr for unregistered ones.
    const ComponentType* type() const { return type_; }
    /// The registered type name, or "" when unregistered.
    const std::string& typeName() const;

    template <class T>
    T* getComponent() const;

    // Timed work owned by this component (stops when it is destroyed).
    /// Calls `fn` after `delay` scaled seconds; a later invoke with the same name does not replace it.
    void invoke(const std::string& name, float delay, std::function<void()> fn);
    /// Calls `fn` after `delay` and then every `rate` scaled seconds until cancelled.
    void invokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    /// Cancels this component's pending invokes of that name (all of them when name is empty).
    void cancelInvoke(const std::string& name = {});
    bool isInvoking(const std::string& name) const;

private:
    friend class Engine;
    friend class SceneObject;
    friend class Lifecycle;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    unsigned callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false; // onEnable called and no onDisable since
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int slots_[3] = {-1, -1, -1}; // positions in the update, late-update and fixed-update lists
};

namespace detail {
template <class T>
constexpr unsigned callbackMask() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kUpdateBit;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kLateUpdateBit;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kFixedUpdateBit;
    return m;
}
} // namespace detail

} // namespace lt
