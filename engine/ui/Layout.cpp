// Layout groups, grid layout, size fitter and the preferred-size rules they share.
#include "engine/core/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {
// The lookups below treat a missing, dead or disabled widget as absent, so switching off a
// LayoutElement or a group stops its settings from applying.
bool enabledPart(const UiBehaviour* b) { return b && b->alive() && b->isActiveAndEnabled(); }
} // namespace

bool takesPartInLayout(const RectTransform& rt) {
    if (!rt.object().activeInHierarchy()) return false;
    const LayoutElement* e = rt.layoutElement();
    return !(enabledPart(e) && e->ignoreLayout);
}

// Works per axis, from the weakest source to the strongest. -1 marks an axis without a preference,
// which keeps its size from the last layout pass, while 0 is a real preference. The graphic is
// asked only when there is no enabled group. A graphic wanting 80x20 beside a LayoutElement with
// preferredWidth 120 and preferredHeight -1 gives 120x20.
Vec2 preferredSizeOf(const RectTransform& rt) {
    Vec2 size = rt.laidOutRect().size();
    Vec2 pref{-1, -1};
    if (const LayoutGroup* g = rt.layoutGroup(); enabledPart(g)) pref = g->preferredSize(rt);
    else if (const Graphic* gr = rt.graphic(); enabledPart(gr)) pref = gr->preferredSize();
    const LayoutElement* e = rt.layoutElement();
    if (enabledPart(e)) {
        if (e->preferredWidth >= 0) pref.x = e->preferredWidth;
        if (e->preferredHeight >= 0) pref.y = e->preferredHeight;
    }
    if (pref.x >= 0) size.x = pref.x;
    if (pref.y >= 0) size.y = pref.y;
    return size;
}

// Refills `out` from the direct children only; one without a RectTransform is dropped before
// takesPartInLayout(), which needs a reference.
void LayoutGroup::children(const RectTransform& self, std::vector<RectTransform*>& out) {
    out.clear();
    const SceneObject& o = self.object();
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (auto* rt = o.child(i)->getComponent<RectTransform>(); rt && takesPartInLayout(*rt)) out.push_back(rt);
}

// Both anchors collapse onto the parent's top-left corner, so sizeDelta is the whole size whatever
// the parent measures. `from` grows downwards, but anchoredPosition grows upwards and locates the
// pivot: a 100x40 child with pivot (0.5, 0.5) placed at (10, 20) gets (60, -40).
void LayoutGroup::place(RectTransform& child, const Rect& selfRect, Vec2 from, Vec2 size) {
    (void)selfRect; // positions are relative to the top-left anchor, wherever the rectangle is
    child.anchorMin = child.anchorMax = {0, 1};
    child.sizeDelta = size;
    child.anchoredPosition = {from.x + child.pivot.x * size.x, -(from.y + (1 - child.pivot.y) * size.y)};
}

void HorizontalOrVerticalLayoutGroup::describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& t) {
    t.field("padding", &HorizontalOrVerticalLayoutGroup::padding);
    t.field("childAlignment", &HorizontalOrVerticalLayoutGroup::childAlignment);
    t.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    t.field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    t.field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
    t.field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    t.field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    t.field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// The first pass adds up the sizes to find the spare room, the second places the children one
// after another. The second measures each child again before place() overwrites its anchors and
// sizeDelta, so both passes see the same size.
void HorizontalOrVerticalLayoutGroup::arrange(RectTransform& self, const Rect& rect) {
    children(self, scratch_);
    if (scratch_.empty()) return;
    if (reverseArrangement) std::reverse(scratch_.begin(), scratch_.end());
    // `a` indexes the axis the children follow and `o` the one across it, so one set of formulas
    // serves rows and columns.
    const int a = axis_, o = 1 - axis_;
    const Vec2 inner(rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom);
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    const float n = float(scratch_.size());

    auto sizeOf = [&](RectTransform* c) {
        Vec2 s = c->rectIn(rect).size();
        const Vec2 pref = preferredSizeOf(*c);
        for (int k = 0; k < 2; ++k)
            if (control[k]) s[k] = pref[k];
        // Across the axis there is nothing to share, so a controlled, expanding child takes the
        // full inner size.
        if (control[o] && expand[o]) s[o] = inner[o];
        return s;
    };
    float total = 0;
    for (RectTransform* c : scratch_) total += sizeOf(c)[a];
    total += spacing * (n - 1);
    // Three children of 60 with spacing 10 in an inner length of 320 total 200, leaving 120 spare,
    // so each gets 40 extra. The block then fills the length and alignment along this axis has no
    // effect. Children that overflow are not shrunk.
    const float spare = inner[a] - total;
    const float extra = expand[a] && spare > 0 ? spare / n : 0;
    if (extra > 0) total = inner[a];

    const Vec2 f = anchorFraction(childAlignment);
    const Vec2 along(f.x, 1 - f.y); // fraction of the spare room before the block, from the top-left
    const Vec2 origin(padding.left, padding.top);
    // When the children overflow, the difference is negative and the alignment decides which end
    // spills over; centred, both ends do so equally.
    float pos = origin[a] + (inner[a] - total) * along[a];
    for (RectTransform* c : scratch_) {
        Vec2 s = sizeOf(c);
        if (extra > 0 && control[a]) s[a] += extra;
        Vec2 from;
        from[a] = pos;
        from[o] = origin[o] + (inner[o] - s[o]) * along[o];
        place(*c, rect, from, s);
        // An uncontrolled child keeps its size and the extra becomes a gap after it. With the
        // numbers above the step is 110 either way: 100 + 10 controlled, 60 + 40 + 10 not.
        pos += (extra > 0 && !control[a] ? s[a] + extra : s[a]) + spacing;
    }
}

// Sums the children along the axis and takes the largest across it. A row of 50x20 and 70x30 with
// spacing 10 and padding 5 on each side needs 140x40.
Vec2 HorizontalOrVerticalLayoutGroup::preferredSize(const RectTransform& self) const {
    std::vector<RectTransform*> kids;
    children(self, kids);
    Vec2 size(0);
    const int a = axis_, o = 1 - axis_;
    for (RectTransform* c : kids) {
        const Vec2 s = (axis_ == 0 ? childControlWidth : childControlHeight) || (axis_ == 0 ? childControlHeight : childControlWidth)
                           ? preferredSizeOf(*c)
                           : c->rectIn(self.laidOutRect()).size();
        size[a] += s[a];
        size[o] = std::max(size[o], s[o]);
    }
    // The empty check matters because size() is unsigned: 0 - 1 would wrap to a huge count.
    if (!kids.empty()) size[a] += spacing * float(kids.size() - 1);
    return size + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void GridLayoutGroup::describe(TypeBuilder<GridLayoutGroup>& t) {
    t.field("padding", &GridLayoutGroup::padding).field("childAlignment", &GridLayoutGroup::childAlignment);
    t.field("cellSize", &GridLayoutGroup::cellSize).field("spacing", &GridLayoutGroup::spacing);
    t.field("startCorner", &GridLayoutGroup::startCorner).field("startAxis", &GridLayoutGroup::startAxis);
    t.field("constraint", &GridLayoutGroup::constraint).field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Fixes one count, from the constraint or the available room, and derives the other by rounding
// up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
void GridLayoutGroup::grid(int n, float width, float height, int& cols, int& rows) const {
    const int count = std::max(1, constraintCount);
    // n cells have only n - 1 gaps, so one gap is added to the room before dividing: cells of 100
    // with gap 10 in 320 give 330 / 110 = 3. The 1e-3 keeps an exact fit from rounding down, and
    // the other one prevents division by zero. At least one cell is returned even when none fits.
    auto fit = [](float room, float cell, float gap) {
        return std::max(1, int(std::floor((room + gap + 1e-3f) / std::max(cell + gap, 1e-3f))));
    };
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = count;
        rows = (n + cols - 1) / cols;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else if (startAxis == GridAxis::Horizontal) {
        cols = std::min(fit(width, cellSize.x, spacing.x), std::max(n, 1));
        rows = (n + cols - 1) / cols;
    } else {
        rows = std::min(fit(height, cellSize.y, spacing.y), std::max(n, 1));
        cols = (n + rows - 1) / rows;
    }
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
}

void GridLayoutGroup::arrange(RectTransform& self, const Rect& rect) {
    children(self, scratch_);
    const int n = int(scratch_.size());
    if (n == 0) return;
    const Vec2 inner(rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom);
    int cols = 1, rows = 1;
    grid(n, inner.x, inner.y, cols, rows);
    // Cells actually used along each axis.
    const int usedCols = startAxis == GridAxis::Horizontal ? std::min(cols, n) : cols;
    const int usedRows = startAxis == GridAxis::Vertical ? std::min(rows, n) : rows;
    const Vec2 block(float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
                     float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y);
    const Vec2 f = anchorFraction(childAlignment);
    const Vec2 start(padding.left + (inner.x - block.x) * f.x, padding.top + (inner.y - block.y) * (1 - f.y));
    const bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int cx = startAxis == GridAxis::Horizontal ? i % cols : i / rows;
        int cy = startAxis == GridAxis::Horizontal ? i / cols : i % rows;
        // Mirroring the index changes the starting corner without a second placement formula. With
        // 3 used columns, child 3 of a horizontal grid is at column 0 of the second row, and
        // starting from the right moves it to column 2.
        if (right) cx = usedCols - 1 - cx;
        if (lower) cy = usedRows - 1 - cy;
        place(*scratch_[std::size_t(i)], rect,
              start + Vec2(float(cx) * (cellSize.x + spacing.x), float(cy) * (cellSize.y + spacing.y)), cellSize);
    }
}

// An unconstrained grid wraps by the rectangle of the last layout pass, so its answer depends on
// the current size. A fixed column count is reported in full, even with fewer children.
Vec2 GridLayoutGroup::preferredSize(const RectTransform& self) const {
    std::vector<RectTransform*> kids;
    children(self, kids);
    const int n = int(kids.size());
    const Rect r = self.laidOutRect();
    int cols = 1, rows = 1;
    grid(n, r.width - padding.left - padding.right, r.height - padding.top - padding.bottom, cols, rows);
    // grid() returns at least 1 by 1; an empty group should need its padding alone.
    if (n == 0) cols = rows = 0;
    return {padding.left + padding.right + float(cols) * cellSize.x + float(std::max(cols - 1, 0)) * spacing.x,
            padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(rows - 1, 0)) * spacing.y};
}

// The anchors' span already supplies part of the size, so only the rest goes into sizeDelta:
// stretched over a 400 wide parent, a preferred width of 250 stores -150. An unconstrained axis is
// left alone.
void ContentSizeFitter::fit(RectTransform& rt, const Rect& parentRect) {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    const Vec2 pref = preferredSizeOf(rt);
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int k = 0; k < 2; ++k)
        if (modes[k] == FitMode::PreferredSize)
            rt.sizeDelta[k] = pref[k] - (rt.anchorMax[k] - rt.anchorMin[k]) * parentRect.size()[k];
}

} // namespace lt
