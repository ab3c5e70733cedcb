#pragma once
// The evasive-vegetable game's rules as plain functions: which variant a scene is, its preference keys and
// colouring, the countdown by difficulty, the row layout and a tap's move.
#include "engine/core/Math.h"

#include <optional>
#include <string>

namespace VeruzidIzerorado {

/// How a variant colours its blocks, pillars and character.
enum class Colouring { None, BlueOrRed, RedOrGreen };

struct Variant {
    std::string HighScoreKey;
    std::string DifficultyKey;
    std::string AudioKey;
    Colouring Colours = Colouring::None;
};

namespace Rules {

/// The variant whose name the scene's name contains (tested in order: classic, red/blue, red/green);
/// none when it contains none of them (no keys are used then).
std::optional<Variant> VariantFor(const std::string& sceneName);
/// The colouring rule: "VarararaDivari" is tested before "RiviradOvidaVura".
Colouring ColouringFor(const std::string& sceneName);

/// The colours a draw picks from: 0 blue, 1 red, 2 green, each at full intensity.
lt::Color ColourAt(int index);
/// The index range [first, last) a variant draws from; empty (0, 0) for no colouring.
std::pair<int, int> ColourRange(Colouring c);

/// Seconds of the countdown: 0 → 10.8, 1 → 6.8, 2 → 3.8. A value outside the table takes its nearest
/// entry, so a stored or passed difficulty can never leave a zero-length countdown.
float WaitTime(int difficulty);

/// Column a tap moves to: right of the middle one column right when one exists, at or left of it one
/// column left when one exists; otherwise the same column.
int Step(int current, int columns, bool rightHalf);

/// Column width of a row of `columns` across 2 × halfWidth.
inline float ColumnWidth(float halfWidth, int columns) { return 2.f * halfWidth / float(columns); }
/// Column i's centre x.
inline float ColumnX(float halfWidth, int columns, int i) {
    return ColumnWidth(halfWidth, columns) * (float(i) + 0.5f) - halfWidth;
}
/// Where a block rests over its pillar: on it, or `gap` higher for the safe column.
float BlockRestY(float pillarY, float pillarHeight, float blockHeight, bool safe);
/// The safe column's gap between its pillar and its lowered block.
inline constexpr float kSafeGap = 1.5f;

/// The position after one frame of `dt` seconds moving from `from` to `to`, covering `fraction` (clamped
/// to 0..1) of the remaining distance per 1/60 s: the same motion at any frame rate.
float Approach(float from, float to, float fraction, float dt);

} // namespace Rules
} // namespace VeruzidIzerorado
