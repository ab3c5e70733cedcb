#pragma once
// One camera's (or one overlay canvas's) pass over the target: its matrix, its part of the target and
// what it clears first.
#include "engine/core/Math.h"

#include <optional>

namespace lt {

/// Rectangle in target pixels, origin at the bottom-left (as GL's viewport and scissor).
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const PixelRect&) const = default;
};

struct RenderView {
    Mat4 viewProjection{1.f};
    PixelRect viewport;               ///< empty = the whole target
    std::optional<Color> clearColor;  ///< cleared inside the viewport before the view's batches
    bool clearDepth = false;
};

} // namespace lt
