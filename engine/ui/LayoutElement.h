#pragma once
// Overrides what layout groups and size fitters read from an object: its preferred size (negative: not
// set) or whether it takes part in layout at all.
#include "engine/ui/UiBehaviour.h"

namespace lt {

class LayoutElement final : public UiBehaviour {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1;
    float preferredHeight = -1;

    static void describe(TypeBuilder<LayoutElement>& t) {
        t.field("ignoreLayout", &LayoutElement::ignoreLayout);
        t.field("preferredWidth", &LayoutElement::preferredWidth).field("preferredHeight", &LayoutElement::preferredHeight);
    }

protected:
    UiPart partKind() const override { return UiPart::LayoutElement; }
};

/// The size `rt` would like: a LayoutElement's values, else its layout group's or graphic's preference,
/// else its current size (per axis).
Vec2 preferredSizeOf(const RectTransform& rt);
/// False for objects a layout group skips (inactive, no RectTransform, or ignoreLayout).
bool takesPartInLayout(const RectTransform& rt);

} // namespace lt
