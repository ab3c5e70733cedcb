#pragma once
// Small value types shared by the interface widgets.
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"

namespace lt {

/// Where content sits inside a rectangle: row (upper, middle, lower) by column (left, center, right).
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
LT_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)

/// The anchor as fractions of a rectangle: x 0 (left) .. 1 (right), y 0 (bottom) .. 1 (top).
inline Vec2 anchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {float(i % 3) * 0.5f, 1.f - float(i / 3) * 0.5f};
}

/// Insets of a layout group's content: left, right, top, bottom.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    static void describeRecord(auto& r) {
        r.field("left", &Padding::left).field("right", &Padding::right);
        r.field("top", &Padding::top).field("bottom", &Padding::bottom);
    }
    bool operator==(const Padding&) const = default;
};

} // namespace lt
