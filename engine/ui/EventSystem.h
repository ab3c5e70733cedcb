#pragma once
// Turns the frame's pointer and key events into interface events, in the FrameStart phase: hit tests,
// enter/exit, down/up/click, potential drag, begin drag/drag/end drag, drop, scroll and selection.
// Hits come from the interface first and, where it has none, from the added raycasters (world objects).
//
// A press becomes a click only when the pointer is released over the same handler and never moved beyond
// the drag threshold: a drag that starts on a button is not a click, even when nothing takes the drag.
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"

#include <map>
#include <vector>

namespace lt {

class UiSystem;

/// A source of pointer hits besides the interface: world objects seen by cameras (engine/worldinput).
/// The event system asks raycasters only where no interface graphic is under the pointer, so the
/// interface blocks what lies behind it; their hits get the same events as interface objects.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    /// Appends the hits under `screen` to `out`, topmost first.
    virtual void raycast(Vec2 screen, std::vector<RaycastResult>& out) = 0;
};

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    /// Pixels a pointer must move before a press turns into a drag (scaled by the screen's dpi / 160).
    float dragThreshold = 10;
    /// Handles this frame's input events (called in the FrameStart phase).
    void process();

    /// Adds a source of hits below the interface (asked in the order added); remove it before it dies.
    void addRaycaster(PointerRaycaster* r);
    void removeRaycaster(PointerRaycaster* r);

    /// Every raycast-target graphic under `screen`, topmost first.
    std::vector<RaycastResult> raycastAll(Vec2 screen);
    /// Whether a pointer (any pointer when -1: the last position of any) is over an interface graphic.
    bool isPointerOverUI(int pointerId = -1);
    bool isPointerOverUI(Vec2 screen);

    /// The selected object (an input field being edited, the last pressed selectable).
    SceneObject* currentSelected() const { return selected_.get(); }
    /// Selects `object`: deselect goes to the previous one, select to the new one.
    void setSelected(SceneObject* object);

    /// State of a pointer seen so far; nullptr when unknown.
    const PointerEventData* pointer(int pointerId) const;
    UiSystem& ui() { return ui_; }

    /// The first object from `start` up that handles H, or nullptr.
    template <class H>
    static SceneObject* handlerOf(SceneObject* start);
    /// Calls `fn(handler)` on every enabled component of `target` implementing H; false when none.
    template <class H, class Fn>
    static bool execute(SceneObject* target, Fn fn);
    /// execute() on handlerOf<H>(start); returns the object that handled it.
    template <class H, class Fn>
    static SceneObject* executeHierarchy(SceneObject* start, Fn fn) {
        SceneObject* t = handlerOf<H>(start);
        if (t) execute<H>(t, fn);
        return t;
    }

private:
    void pointerDown(PointerEventData& p);
    void pointerMove(PointerEventData& p);
    void pointerUp(PointerEventData& p);
    void scroll(PointerEventData& p, Vec2 delta);
    void updateHover(PointerEventData& p, SceneObject* over);
    void raycast(PointerEventData& p);
    float threshold() const;

    UiSystem& ui_;
    std::map<int, PointerEventData> pointers_;
    Handle<SceneObject> selected_;
    std::vector<RaycastResult> hits_;
    std::vector<PointerRaycaster*> raycasters_;
};

template <class H>
SceneObject* EventSystem::handlerOf(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->parent()) {
        for (std::size_t i = 0; i < o->componentCount(); ++i) {
            Component* c = o->componentAt(i);
            if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
        }
    }
    return nullptr;
}

template <class H, class Fn>
bool EventSystem::execute(SceneObject* target, Fn fn) {
    if (!target || !target->alive()) return false;
    // Handlers may add or destroy components: collect first.
    std::vector<Handle<Component>> list;
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component* c = target->componentAt(i);
        if (c->alive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) list.emplace_back(c);
    }
    for (auto& h : list)
        if (Component* c = h.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    return !list.empty();
}

} // namespace lt
