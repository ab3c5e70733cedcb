#pragma once
// The matching game's rules, apart from the scene: the difficulty table, which pictures match, and where
// pictures may be placed on the board.
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace MatchingRules {

struct Difficulty {
    int pictures;          ///< per board
    float backdropSpeed;   ///< the background animation's speed
    int points;            ///< per pick (difficulty + 1)
    float cycleSeconds;    ///< the cycling picture changes this often (5 − points)
};
/// 0 → 5 pictures, 0.1, 1 point, 4 s; 1 → 7, 0.3, 2, 3 s; 2 → 10, 0.5, 3, 2 s; any other d → 5, 0.25, d + 1,
/// 5 − (d + 1) s.
Difficulty ForDifficulty(int d);

/// A drawn index a in 0..n−1 is a match when a > n / 2 (integer division): 2/5 at 5, 3/7 at 7, 4/10 at 10.
bool IsMatch(int drawn, int n);

/// The free cross through the centre: no picture centre within this of either centre line.
constexpr float kCrossHalfWidth = 100;
/// Inside the cross, or closer than `spacing` to a point already used.
bool IsPositionAlreadyGenerated(lt::Vec2 p, const std::vector<lt::Vec2>& used, float spacing);
/// A point for the next picture on a board of w × h (already shrunk by the picture's size), centred on the
/// board: a uniform point of the unit circle scaled by the half-width (both axes), held within the board,
/// drawn again while taken. At most `maxTries` draws; none when all were taken. The point is recorded.
std::optional<lt::Vec2> GetUniqueRandomPosition(float w, float h, float spacing, std::vector<lt::Vec2>& used,
                                                int maxTries = 2000);

} // namespace MatchingRules
