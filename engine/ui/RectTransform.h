#pragma once
// The rectangle of an interface object inside its parent's rectangle. Anchors are fractions of the parent
// rectangle; the object's size is the anchors' span plus sizeDelta, and its pivot lands at the anchors'
// reference point (interpolated by the pivot) plus anchoredPosition. The layout pass writes the result
// into the object's local position, so ordinary transforms (scale, rotation, world matrices) apply on top.
//
// RectTransform is also the interface node: the widgets on its object register here, so the layout, draw
// and hit-test walks find them without searching the object's component list.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

#include <array>

namespace lt {

class SceneObject;
class UiBehaviour;
class Graphic;
class Canvas;
class CanvasGroup;
class Clipper;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;
class Selectable;

/// Kinds of widgets an interface node knows about, one of each per object.
enum class UiPart { Graphic, Canvas, CanvasGroup, Clipper, LayoutGroup, SizeFitter, LayoutElement, Selectable, Count };

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    static void describe(TypeBuilder<RectTransform>& t);

    /// The rectangle in this object's local space (origin at the pivot), from the parent's current rect
    /// (a root canvas: the rectangle the canvas set).
    Rect rect() const;
    /// The same, given the parent's rectangle (what the layout pass uses while walking down).
    Rect rectIn(const Rect& parentRect) const;
    /// Position of the pivot in the parent's local space for a parent rectangle.
    Vec2 pivotPositionIn(const Rect& parentRect) const;
    /// The parent's rectangle, or an empty one at the origin when the parent is not an interface node.
    Rect parentRect() const;

    /// Lower-left and upper-right corners relative to the anchors (the editor's "offsets").
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void setSizeWithCurrentAnchors(int axis, float size);
    /// Stretches over the whole parent (anchors 0..1, no offsets).
    void stretchToParent();

    /// Writes the local position implied by the parent rectangle; touches the transform only when the
    /// position differs, so unchanged layouts leave transform revisions (and every cache keyed on them)
    /// alone. Returns this rectangle.
    Rect apply(const Rect& parentRect);
    /// apply() with the parent's current rectangle.
    Rect apply() { return apply(parentRect()); }

    /// The rectangle as of the last layout pass (what drawing and hit tests use).
    Rect laidOutRect() const { return laidOut_; }
    /// Sets the rectangle directly (root canvases, which have no parent rectangle).
    void setLaidOutRect(const Rect& r) { laidOut_ = r; }

    /// The world corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners() const;

    // Widgets of this object; maintained by UiBehaviour.
    UiBehaviour* part(UiPart p) const { return parts_[std::size_t(p)]; }
    void setPart(UiPart p, UiBehaviour* b) { parts_[std::size_t(p)] = b; }
    Graphic* graphic() const;
    Canvas* canvas() const;
    CanvasGroup* canvasGroup() const;
    Clipper* clipper() const;
    LayoutGroup* layoutGroup() const;
    ContentSizeFitter* sizeFitter() const;
    LayoutElement* layoutElement() const;
    Selectable* selectable() const;

    /// The RectTransform of the parent object, or nullptr.
    RectTransform* parentRectTransform() const;

private:
    std::array<UiBehaviour*, std::size_t(UiPart::Count)> parts_{};
    Rect laidOut_{};
};

/// The object's RectTransform, added when it has none.
RectTransform& rectTransformOf(SceneObject& object);

} // namespace lt
