#pragma once
// Sizes its own rectangle to its content's preferred size (a text's extent, a layout group's children)
// along the axes asked for.
#include "engine/core/EnumNames.h"
#include "engine/ui/UiBehaviour.h"

namespace lt {

enum class FitMode { Unconstrained, PreferredSize };
LT_ENUM_NAMES(FitMode, Unconstrained, PreferredSize)

class ContentSizeFitter final : public UiBehaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    static void describe(TypeBuilder<ContentSizeFitter>& t) {
        t.field("horizontalFit", &ContentSizeFitter::horizontalFit).field("verticalFit", &ContentSizeFitter::verticalFit);
    }
    /// Sets `rt`'s size from its preferred size (called by the layout pass before it places `rt`).
    void fit(RectTransform& rt, const Rect& parentRect);

protected:
    UiPart partKind() const override { return UiPart::SizeFitter; }
};

} // namespace lt
