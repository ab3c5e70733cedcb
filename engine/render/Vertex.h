#pragma once
// The vertex every 2D batch is made of.
#include "engine/core/Math.h"

#include <algorithm>
#include <cstdint>

namespace lt {

/// 8-bit straight-alpha colour as stored in vertices.
struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Rgba8 from(const Color& c) {
        auto q = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    constexpr bool operator==(const Rgba8&) const = default;
};

/// Position in the view's space, texture coordinates (v = 0 is the top row of the picture), straight-alpha
/// tint, and a free channel for effects (text outlines put the glyph's source rectangle there).
struct Vertex {
    Vec3 position{0};
    Vec2 uv{0};
    Rgba8 color;
    Vec4 uv1{0};
};

} // namespace lt
