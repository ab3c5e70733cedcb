#pragma once
// Motion kind of a grating. The numeric values are stored in the catalogue text and the configuration
// assets, so they must never be renumbered.
#include <cstdint>

enum class SportsType : std::int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    Clockwise = 4,
    InverseTime = 5, // counter-clockwise
    ColorFlashing = 6,
    ImageSwitching = 7,
    FrameAnimation = 8,
};

/// True for the values 0..8 that name a motion kind; other integers may still arrive from data.
constexpr bool IsKnownSportsType(std::int32_t value) {
    return value >= 0 && value <= 8;
}
