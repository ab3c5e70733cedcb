/*
 * Derives a canvas scale from the screen size, or uses the fixed scaleFactor when the mode or a
 * non-positive size rules that out.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace lt {

void CanvasScaler::describe(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode).field("scaleFactor", &CanvasScaler::scaleFactor);
    t.field("referenceResolution", &CanvasScaler::referenceResolution);
    t.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::computeScale(Vec2 screen, Vec2 fallbackReference) const {
    float s = scaleFactor;
    const Vec2 ref = referenceResolution.x > 0 && referenceResolution.y > 0 ? referenceResolution : fallbackReference;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize && ref.x > 0 && ref.y > 0 && screen.x > 0 && screen.y > 0) {
        const float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
        // Blending logarithms treats doubling and halving evenly. For 2160 x 2340 against 1080 x
        // 2340 at 0.5, lw = 1 and lh = 0, giving 2^0.5, about 1.41.
        const float lw = std::log2(screen.x / ref.x);
        const float lh = std::log2(screen.y / ref.y);
        s = std::exp2(lw + (lh - lw) * m);
    }
    // Canvas::place() divides by this result, so zero, negative, tiny or non-finite scales become
    // 1.
    return std::isfinite(s) && s > 1e-4f ? s : 1.f;
}

} // namespace lt
