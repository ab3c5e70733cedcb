/*
 * Moves a content rectangle under a viewport in response to drags, the wheel and inertia. Handlers
 * propose an anchored position, calculateOffset tells how far that would leave the content outside
 * its limits, and setContentPosition applies the result and raises the change event. Once a drag
 * ends, lateUpdate takes over with the velocity it measured during the drag, gliding or springing
 * back. A drag needs onBeginDrag first, which stores the start points that onDrag works from.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace lt {

void ScrollRect::describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content).field("viewport", &ScrollRect::viewport);
    t.field("horizontal", &ScrollRect::horizontal).field("vertical", &ScrollRect::vertical);
    t.field("movementType", &ScrollRect::movementType).field("elasticity", &ScrollRect::elasticity);
    t.field("inertia", &ScrollRect::inertia).field("decelerationRate", &ScrollRect::decelerationRate);
    t.field("scrollSensitivity", &ScrollRect::scrollSensitivity).field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return rectTransform();
}

void ScrollRect::start() {
    if (RectTransform* v = view(); v && !v->clipper()) v->object().addComponent<RectMask2D>();
}

// Clearing dragging_ makes further onDrag calls do nothing until a new drag begins.
void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

// Returns false, leaving both outputs untouched, when there is no content or no view.
bool ScrollRect::bounds(Rect& cb, Rect& vb) const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return false;
    vb = v->laidOutRect();
    const Rect r = c->laidOutRect();
    // Content corners in the viewport's space (the content may sit deeper in the hierarchy).
    const Mat4 toView = glm::inverse(v->transform().localToWorld()) * c->transform().localToWorld();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // All four corners are needed because rotation or negative scale can make any of them the
    // extreme one; the result is the box around them.
    for (Vec2 p : {r.min(), Vec2(r.x + r.width, r.y), r.max(), Vec2(r.x, r.y + r.height)}) {
        const Vec4 q = toView * Vec4(p, 0, 1);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    cb = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// The result is added to the proposed move. With a view of 0 to 100 and content of 0 to 300, a
// delta of +20 puts the content's start at 20, so the offset is -20. Disabled axes and
// Unrestricted movement give 0.
Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Rect cb, vb;
    if (!bounds(cb, vb) || movementType == MovementType::Unrestricted) return {0, 0};
    Vec2 offset(0);
    const bool axes[2] = {horizontal, vertical};
    for (int k = 0; k < 2; ++k) {
        if (!axes[k]) continue;
        const float cmin = cb.min()[k] + delta[k], cmax = cb.max()[k] + delta[k];
        const float vmin = vb.min()[k], vmax = vb.max()[k];
        // Content smaller than the view stays at its start edge (top for vertical, left for horizontal).
        if (cmax - cmin <= vmax - vmin) {
            // y points up, so the top edge is the maximum. In a view of 0 to 100, content at 30 to
            // 80 gets +20 vertically to end at 100, or -30 horizontally to start at 0.
            offset[k] = k == 1 ? vmax - cmax : vmin - cmin;
        } else if (cmin > vmin) offset[k] = vmin - cmin;
        else if (cmax < vmax) offset[k] = vmax - cmax;
    }
    return offset;
}

// All movement made here passes through this, so disabled axes keep their position and the event
// fires only on a real change.
void ScrollRect::setContentPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) p.x = c->anchoredPosition.x;
    if (!vertical) p.y = c->anchoredPosition.y;
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    c->apply(); // move now: later handlers this frame read the new place
    onValueChanged.invoke();
}

// A press stops a running glide at once, before any drag begins.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {0, 0}; }

void ScrollRect::onBeginDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    UiSystem* u = ui();
    if (!c || !u || !isActiveAndEnabled()) return;
    // From where the press began, so the content stays under the finger across the drag threshold.
    if (!u->screenPointToLocal(*view(), e.pressPosition, pointerStart_)) return;
    contentStart_ = c->anchoredPosition;
    dragging_ = true;
    // Makes the next lateUpdate only record a position, so the jump from where the last drag ended
    // isn't taken for speed.
    hasPrev_ = false;
}

void ScrollRect::onDrag(PointerEventData& e) {
    RectTransform* c = content.get();
    UiSystem* u = ui();
    if (!dragging_ || !c || !u) return;
    Vec2 local;
    if (!u->screenPointToLocal(*view(), e.position, local)) return;
    // Viewport units to the content's parent units (they match unless the hierarchy scales between).
    Vec2 position = contentStart_ + (local - pointerStart_);
    // Positions are computed from the drag's start rather than added up per event, so limiting one
    // event leaves no lasting error in the next.
    const Vec2 offset = calculateOffset(position - c->anchoredPosition);
    // This puts the content exactly on the edge; Elastic then lets part of the overshoot back in.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Needs no check of the result: without bounds the offset is 0 and vb is never read.
        Rect cb, vb;
        bounds(cb, vb);
        // Past the edge the content follows the pointer ever more reluctantly.
        for (int k = 0; k < 2; ++k)
            if (offset[k] != 0) {
                const float size = std::max(vb.size()[k], 1.f);
                const float rubber = (1 - 1 / (std::fabs(offset[k]) * 0.55f / size + 1)) * size;
                // In a view of size 100, a pull of 100 past the edge gives (1 - 1 / 1.55) * 100,
                // about 35. The overshoot nears the view's size but never reaches it. A positive
                // offset means the content went too far in the negative direction, hence the
                // subtraction.
                position[k] -= offset[k] > 0 ? rubber : -rubber;
            }
    }
    setContentPosition(position);
}

// velocity_ is kept, and lateUpdate carries the content on with it.
void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    // At sensitivity 1, a wheel delta of 1 moves the content 20 units.
    Vec2 d = e.scrollDelta * scrollSensitivity * 20.f;
    // Without a vertical axis, the ordinary wheel scrolls sideways.
    if (!vertical) d = {d.y, 0};
    d.y = -d.y; // wheel up shows what lies above
    Vec2 p = c->anchoredPosition + d;
    // Only Clamped stops at the edge here; Elastic may overshoot and is brought back by
    // lateUpdate.
    if (movementType == MovementType::Clamped) p += calculateOffset(p - c->anchoredPosition);
    setContentPosition(p);
}

void ScrollRect::lateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = engine().time().unscaledDeltaTime;
    // Also protects the division by dt below.
    if (dt <= 0) return;
    const Vec2 offset = calculateOffset({0, 0});
    if (!dragging_ && (offset != Vec2(0) || velocity_ != Vec2(0))) {
        Vec2 p = c->anchoredPosition;
        for (int k = 0; k < 2; ++k) {
            if (movementType == MovementType::Elastic && offset[k] != 0) {
                // Critically damped spring back over about `elasticity` seconds.
                const float step = 1 - std::exp(-dt / std::max(elasticity * 0.25f, 1e-3f));
                // Each frame removes a fixed share of the remaining distance. With elasticity 0.1
                // and dt 1/60 that is 1 - exp(-0.67), about 49%, and after 0.1 seconds about 2% is
                // left.
                p[k] += offset[k] * step;
                // Within half a unit, adds the rest so that the content lands on the edge instead
                // of approaching it forever.
                if (std::fabs(offset[k]) < 0.5f) p[k] += offset[k] * (1 - step);
                velocity_[k] = 0;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 falls to about 367 after half a second. The cut-off below 1 ends a decay
                // that would never reach 0.
                velocity_[k] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[k]) < 1) velocity_[k] = 0;
                p[k] += velocity_[k] * dt;
            } else {
                velocity_[k] = 0;
            }
        }
        if (movementType == MovementType::Clamped) p += calculateOffset(p - c->anchoredPosition);
        setContentPosition(p);
    }
    if (dragging_ && inertia) {
        const Vec2 p = c->anchoredPosition;
        // Smooths the measured speed: at 60 frames a second each frame counts for a sixth, so one
        // uneven frame barely affects the release. From dt 0.1 upwards the new value replaces the
        // old.
        if (hasPrev_) velocity_ = glm::mix(velocity_, (p - prevPosition_) / dt, std::min(dt * 10, 1.f));
        prevPosition_ = p;
        hasPrev_ = true;
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    if (!bounds(cb, vb)) return {0, 0};
    Vec2 n(0);
    for (int k = 0; k < 2; ++k) {
        const float room = cb.size()[k] - vb.size()[k];
        // With a view of 0 to 100 and content of -50 to 250, room is 200 and the result 50 / 200 =
        // 0.25. Content that fits has no range to divide by, so it reports 0 or 1.
        n[k] = room <= 0 ? (vb.min()[k] > cb.min()[k] ? 1.f : 0.f) : (vb.min()[k] - cb.min()[k]) / room;
    }
    return n;
}

void ScrollRect::setNormalizedPosition(Vec2 target) {
    RectTransform* c = content.get();
    Rect cb, vb;
    if (!c || !bounds(cb, vb)) return;
    Vec2 p = c->anchoredPosition;
    for (int k = 0; k < 2; ++k) {
        const float room = cb.size()[k] - vb.size()[k];
        if (room <= 0) continue;
        // The inverse of normalizedPosition: 0.25 with a room of 200 puts the content's minimum 50
        // below the view's. Axes without room are left alone.
        const float wantedMin = vb.min()[k] - std::clamp(target[k], 0.f, 1.f) * room;
        p[k] += wantedMin - cb.min()[k];
    }
    setContentPosition(p);
    // Otherwise a glide in progress would carry the content away from the position just set.
    velocity_ = {0, 0};
}

} // namespace lt
