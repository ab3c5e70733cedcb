#pragma once
// Layout groups place the active children of their object: HorizontalLayoutGroup in a row,
// VerticalLayoutGroup in a column, GridLayoutGroup (GridLayoutGroup.h) in cells. Children keep their own
// sizes unless childControlWidth/Height (then they take their preferred size) or childForceExpand (then
// they share the spare room). The block of children is placed in the padded rectangle by childAlignment.
// Placement is written as top-left anchors, sizeDelta and anchoredPosition, each only when it changes.
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace lt {

class LayoutGroup : public UiBehaviour {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children of `self` inside `rect` (self's local rectangle).
    virtual void arrange(RectTransform& self, const Rect& rect) = 0;
    /// The size the children need, padding included.
    virtual Vec2 preferredSize(const RectTransform& self) const = 0;

    /// Children taking part, in sibling order.
    static void children(const RectTransform& self, std::vector<RectTransform*>& out);
    /// Puts a child's rectangle at (x, y) from self's top-left corner (y downwards) with size `size`.
    static void place(RectTransform& child, const Rect& selfRect, Vec2 fromTopLeft, Vec2 size);

protected:
    UiPart partKind() const override { return UiPart::LayoutGroup; }
    std::vector<RectTransform*> scratch_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    static void describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t);
    void arrange(RectTransform& self, const Rect& rect) override;
    Vec2 preferredSize(const RectTransform& self) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}
    int axis_; // 0: a row, 1: a column
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
    static void describe(TypeBuilder<HorizontalLayoutGroup>&) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
    static void describe(TypeBuilder<VerticalLayoutGroup>&) {}
};

} // namespace lt
