#pragma once
// The interface palette (sRGB). Stimuli never use it: they take the exact colours of their names.
#include "engine/core/Math.h"

namespace lt::content::palette {

inline constexpr Color kCreamTop = Color::hex(0xFFF6E5);
inline constexpr Color kCreamBottom = Color::hex(0xFFE3C2);
inline constexpr Color kOrange = Color::hex(0xFF8A3D);
inline constexpr Color kOrangePressed = Color::hex(0xE96F22);
inline constexpr Color kSkyBlue = Color::hex(0x4DB6F0);
inline constexpr Color kLeafGreen = Color::hex(0x7ED67A);
inline constexpr Color kLilac = Color::hex(0xB58CF0);
inline constexpr Color kSunYellow = Color::hex(0xFFC93C);
inline constexpr Color kDeepBrown = Color::hex(0x4A3426);
inline constexpr Color kSecondaryText = Color::hex(0x8C7463);
inline constexpr Color kAccentRed = Color::hex(0xF0564A);
inline constexpr Color kWhite = Color::hex(0xFFFFFF);
inline constexpr Color kPanel = Color::hex(0xFFFFFF, 1.0f); // opaque: text under a card must not ghost through
inline constexpr Color kFieldLine = Color::hex(0xEFD9C3);

/// The colour scaled towards black by `amount` (0..1), alpha kept: the lip under a raised button.
constexpr Color darker(const Color& c, float amount) {
    return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a};
}

} // namespace lt::content::palette
