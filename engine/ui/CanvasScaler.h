#pragma once
// How many screen pixels one canvas unit covers. With ScaleWithScreenSize the canvas keeps a reference
// resolution and blends between matching the screen's width (0) and its height (1) logarithmically, so a
// screen twice as wide and half as tall as the reference gives scale 1 at a blend of 0.5.
#include "engine/core/EnumNames.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace lt {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
LT_ENUM_NAMES(ScaleMode, ConstantPixelSize, ScaleWithScreenSize)

class CanvasScaler final : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;                    ///< ConstantPixelSize: pixels per unit
    Vec2 referenceResolution{0, 0}; ///< 0 x 0: the screen's reference space
    float matchWidthOrHeight = 0;             ///< 0 width .. 1 height
    /// Canvas units per unit of a sprite's pixelsPerUnit: sprite borders and tiles are drawn at
    /// sprite pixels x referencePixelsPerUnit / sprite.pixelsPerUnit.
    float referencePixelsPerUnit = 100;

    static void describe(TypeBuilder<CanvasScaler>& t);

    /// Screen pixels per canvas unit for a screen of `screen` pixels (always > 0).
    /// Scale for a canvas `screen` pixels large; `fallbackReference` stands in for a zero referenceResolution.
    float computeScale(Vec2 screen, Vec2 fallbackReference = {0, 0}) const;
};

} // namespace lt
