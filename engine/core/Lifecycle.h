#pragma once
// Internal: the state machine behind the component hooks. Only SceneObject and Engine use it.
namespace lt {

class Component;
class SceneObject;

class Lifecycle {
public:
    /// The component's object is (or became) active in the hierarchy: awake once, then enable.
    static void activate(Component& c);
    /// The component stopped being active and enabled; `hierarchy` when its object went inactive
    /// (its routines stop then, as they do when it is destroyed).
    static void deactivate(Component& c, bool hierarchy);
    /// onDisable and onDestroy for a subtree, then marks everything in it dead.
    static void tearDown(SceneObject& o);
    static void tearDown(Component& c);
};

} // namespace lt
