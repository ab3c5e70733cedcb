/*
 * Works through the frame's pointer events in order, keeping one PointerEventData per pointer id
 * between frames and handing it to the routine for the event's kind. Those routines first hit-test
 * the position, then look for a receiver by walking up the parents from the hit object. What
 * pointerDown records (press, drag target, click eligibility) steers pointerMove and pointerUp,
 * and pointerUp clears it. Handlers run in the middle of this and may destroy objects, so targets
 * are kept as handles.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace lt {
namespace {
constexpr double kDoubleClickSeconds = 0.3;
}

// At 160 dpi or below the threshold is dragThreshold itself, so the default stays 10 pixels; at
// 320 dpi it doubles to 20.
float EventSystem::threshold() const {
    const float dpi = ui_.engine().screen().dpi;
    return dragThreshold * std::max(1.f, dpi / 160.f);
}

void EventSystem::process() {
    const auto& events = ui_.engine().input().events();
    if (events.empty()) return;
    bool layoutFresh = false;
    for (const InputEvent& e : events) {
        using K = InputEvent::Kind;
        if (e.kind != K::PointerDown && e.kind != K::PointerMove && e.kind != K::PointerUp && e.kind != K::Scroll)
            continue;
        // Objects made since the last layout pass must have their rectangles before they can be hit.
        if (!layoutFresh) {
            ui_.layout();
            layoutFresh = true;
        }
        PointerEventData& p = pointers_[e.pointerId];
        p.eventSystem = this;
        p.pointerId = e.pointerId;
        p.used = false;
        p.delta = e.position - p.position;
        p.position = e.position;
        switch (e.kind) {
        case K::PointerDown: pointerDown(p); break;
        case K::PointerMove: pointerMove(p); break;
        case K::PointerUp: pointerUp(p); break;
        case K::Scroll: scroll(p, e.scroll); break;
        default: break;
        }
    }
}

void EventSystem::addRaycaster(PointerRaycaster* r) {
    if (r && std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) raycasters_.push_back(r);
}

void EventSystem::removeRaycaster(PointerRaycaster* r) {
    raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), r), raycasters_.end());
}

// hits_ is scratch space shared with isPointerOverUI(); only a copy of the front hit is kept.
// Raycasters append in turn, so the first added one that hits something wins over later ones,
// whatever the distances.
void EventSystem::raycast(PointerEventData& p) {
    ui_.raycastAll(p.position, hits_);
    // The interface blocks the world: raycasters are asked only where no graphic is hit.
    if (hits_.empty())
        for (PointerRaycaster* r : raycasters_) r->raycast(p.position, hits_);
    p.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
}

// The hovered set is the hit object plus its parents. Objects only in the old chain get exit,
// deepest first; objects only in the new one get enter, outermost first. Moving from C to D, with
// C inside B, and B and D inside A, gives exit C, exit B, enter D and nothing for A.
void EventSystem::updateHover(PointerEventData& p, SceneObject* over) {
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* o = over; o; o = o->parent()) chain.emplace_back(o);
    auto contains = [](const std::vector<Handle<SceneObject>>& list, SceneObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Handle<SceneObject>& h) { return h.get() == o; });
    };
    const auto old = p.hovered;
    p.hovered = chain;
    p.pointerEnter = Handle<SceneObject>(over);
    for (const auto& h : old)
        if (SceneObject* o = h.get(); o && !contains(chain, o))
            execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.onPointerExit(p); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (SceneObject* o = it->get(); o && !contains(old, o))
            execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& x) { x.onPointerEnter(p); });
}

void EventSystem::pointerDown(PointerEventData& p) {
    raycast(p);
    SceneObject* over = p.pointerCurrentRaycast.object;
    updateHover(p, over);
    p.pressed = true;
    p.eligibleForClick = true;
    p.dragging = false;
    // Set before the handlers run: onInitializePotentialDrag may clear it to let the drag begin on
    // the next move, however short.
    p.useDragThreshold = true;
    p.delta = {0, 0};
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;

    // Pressing anything other than the selected object ends its selection (an input field stops editing).
    if (selected_.get() && handlerOf<ISelectHandler>(over) != selected_.get()) setSelected(nullptr);

    SceneObject* press = executeHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.onPointerDown(p); });
    if (!press) press = handlerOf<IPointerClickHandler>(over);
    const double now = ui_.engine().time().unscaledTime();
    if (press && press == p.pointerPress.raw() && now - p.clickTime < kDoubleClickSeconds) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = Handle<SceneObject>(press);
    p.rawPointerPress = Handle<SceneObject>(over);
    // Looked up apart from the press: for a button inside a scroll view, the button can be the
    // press and the scroll view the drag target. The drag itself begins only in pointerMove.
    SceneObject* drag = handlerOf<IDragHandler>(over);
    p.pointerDrag = Handle<SceneObject>(drag);
    if (drag)
        execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(p); });
}

void EventSystem::pointerMove(PointerEventData& p) {
    raycast(p);
    updateHover(p, p.pointerCurrentRaycast.object);
    if (!p.pressed) return;
    // Measured from the press point, not from the last event, so many small steps add up. With a
    // threshold of 10, a press at (0, 0) moved to (6, 8) has length 10 and counts as moved.
    const bool moved = glm::length(p.position - p.pressPosition) >= threshold();
    // Not restored when the pointer comes back, so this press can no longer click.
    if (moved && p.useDragThreshold) p.eligibleForClick = false;
    SceneObject* drag = p.pointerDrag.get();
    if (drag && !p.dragging && (moved || !p.useDragThreshold)) {
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(p); });
        p.dragging = true;
        // The drag belongs to another object (a scroll view around a button): the press ends here.
        if (SceneObject* press = p.pointerPress.get(); press && press != drag) {
            execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(p); });
            p.eligibleForClick = false;
            // Keeps pointerUp from sending this object a second onPointerUp.
            p.pointerPress.reset();
        }
    }
    // Fetched again because the handlers above may have destroyed the target. The move that begins
    // a drag also delivers its first onDrag.
    if (p.dragging && (drag = p.pointerDrag.get()))
        execute<IDragHandler>(drag, [&](IDragHandler& h) { h.onDrag(p); });
}

void EventSystem::pointerUp(PointerEventData& p) {
    raycast(p);
    SceneObject* over = p.pointerCurrentRaycast.object;
    SceneObject* press = p.pointerPress.get();
    if (press) execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(p); });
    // A release yields a click or a drop, not both. Comparing handlers rather than hit objects
    // lets a press on a button's label and a release on its background still click.
    if (press && p.eligibleForClick && handlerOf<IPointerClickHandler>(over) == press)
        execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(p); });
    else if (p.dragging)
        executeHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.onDrop(p); });
    // Comes after the drop, so onEndDrag can already see what the drop changed.
    if (SceneObject* drag = p.pointerDrag.get(); drag && p.dragging)
        execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.onEndDrag(p); });
    p.pressed = false;
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
    // A finger leaves the screen when lifted; the mouse (pointer 0) stays where it is.
    updateHover(p, p.pointerId == 0 ? over : nullptr);
}

void EventSystem::scroll(PointerEventData& p, Vec2 delta) {
    raycast(p);
    p.scrollDelta = delta;
    executeHierarchy<IScrollHandler>(p.pointerCurrentRaycast.object, [&](IScrollHandler& h) { h.onScroll(p); });
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 screen) {
    std::vector<RaycastResult> out;
    ui_.raycastAll(screen, out);
    return out;
}

bool EventSystem::isPointerOverUI(Vec2 screen) {
    ui_.raycastAll(screen, hits_);
    return !hits_.empty();
}

// A negative id tests each pointer seen so far at its last position, lifted fingers included. An
// id not seen yet gives false.
bool EventSystem::isPointerOverUI(int pointerId) {
    if (pointerId >= 0) {
        auto it = pointers_.find(pointerId);
        return it != pointers_.end() && isPointerOverUI(it->second.position);
    }
    for (auto& [id, p] : pointers_)
        if (isPointerOverUI(p.position)) return true;
    return false;
}

// selected_ changes before the handlers run, so currentSelected() already returns the new object
// inside onDeselect. Selecting the current object again sends nothing.
void EventSystem::setSelected(SceneObject* object) {
    SceneObject* old = selected_.get();
    if (old == object) return;
    selected_ = Handle<SceneObject>(object);
    BaseEventData e;
    e.eventSystem = this;
    if (old) execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.onDeselect(e); });
    if (object) execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.onSelect(e); });
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

} // namespace lt
