/*
 * Turns anchors, pivot, anchoredPosition and sizeDelta into a rectangle and a local position.
 * There are two routes: rect() recomputes from the ancestors on demand, while apply() takes a
 * parent rectangle, moves the transform and stores the result for laidOutRect(). Parents must
 * therefore be applied before their children, or the children are placed in an outdated rectangle.
 * The typed widget getters read the slots filled through setPart().
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"

namespace lt {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin).field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot).field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::parentRectTransform() const {
    SceneObject* p = object().parent();
    return p ? p->getComponent<RectTransform>() : nullptr;
}

Rect RectTransform::parentRect() const {
    const RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}


// The origin is the pivot, so the corner lies at minus pivot times size: 200x100 with pivot (0.5,
// 0) gives x -100, y 0. anchoredPosition plays no part here.
Rect RectTransform::rectIn(const Rect& pr) const {
    const Vec2 size = (anchorMax - anchorMin) * pr.size() + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const RectTransform* p = parentRectTransform();
    // Without this case a root canvas would be measured against an empty parent and lose the size
    // set through setLaidOutRect().
    if (!p && canvas()) return laidOut_; // a root canvas: sized by the screen
    return rectIn(p ? p->rect() : Rect{});
}

Vec2 RectTransform::pivotPositionIn(const Rect& pr) const {
    const Vec2 lo = pr.min() + anchorMin * pr.size();
    const Vec2 hi = pr.min() + anchorMax * pr.size();
    return lo + pivot * (hi - lo) + anchoredPosition;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }

// Moves one corner and keeps the opposite one fixed. With pivot 0.5, sizeDelta 100 and position 0,
// the offsets are -50 and 50; setting the minimum to -30 gives sizeDelta 80 and position 10, so
// the maximum stays 50.
void RectTransform::setOffsetMin(Vec2 v) {
    const Vec2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition += delta * (Vec2(1) - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition += delta * pivot;
}

// With anchors 0.25 to 0.75 in a 400 wide parent the span is 200, so a size of 250 stores
// sizeDelta 50. The result holds only until the parent's size or the anchors change.
void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    const Rect pr = parentRect();
    const float span = (anchorMax[axis] - anchorMin[axis]) * (axis == 0 ? pr.width : pr.height);
    sizeDelta[axis] = size - span;
}

void RectTransform::stretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Rect RectTransform::apply(const Rect& pr) {
    const Vec2 p = pivotPositionIn(pr);
    Transform& t = transform();
    const Vec3 cur = t.localPosition();
    if (cur.x != p.x || cur.y != p.y) t.setLocalPosition({p.x, p.y, cur.z});
    // Stored even when the position did not move, since the size can change alone. The local z is
    // kept above.
    laidOut_ = rectIn(pr);
    return laidOut_;
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
            t.transformPoint({r.x + r.width, r.y + r.height, 0}), t.transformPoint({r.x + r.width, r.y, 0})};
}

// These casts are unchecked: setPart() must put a widget only in the slot of its own kind. An
// empty slot gives nullptr.
Graphic* RectTransform::graphic() const { return static_cast<Graphic*>(part(UiPart::Graphic)); }
Canvas* RectTransform::canvas() const { return static_cast<Canvas*>(part(UiPart::Canvas)); }
CanvasGroup* RectTransform::canvasGroup() const { return static_cast<CanvasGroup*>(part(UiPart::CanvasGroup)); }
Clipper* RectTransform::clipper() const { return static_cast<Clipper*>(part(UiPart::Clipper)); }
LayoutGroup* RectTransform::layoutGroup() const { return static_cast<LayoutGroup*>(part(UiPart::LayoutGroup)); }
ContentSizeFitter* RectTransform::sizeFitter() const {
    return static_cast<ContentSizeFitter*>(part(UiPart::SizeFitter));
}
LayoutElement* RectTransform::layoutElement() const { return static_cast<LayoutElement*>(part(UiPart::LayoutElement)); }
Selectable* RectTransform::selectable() const { return static_cast<Selectable*>(part(UiPart::Selectable)); }

RectTransform& rectTransformOf(SceneObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return *object.addComponent<RectTransform>();
}

} // namespace lt
