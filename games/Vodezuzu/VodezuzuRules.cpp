/*
 * Finds random places for two sprites that keep them inside a field and apart from each other.
 * Both searches draw points, measure each draw with separation(), keep the best so far and stop as
 * soon as it is no longer too close.
 */
#include "games/Vodezuzu/VodezuzuRules.h"

#include "games/common/GameRandom.h"

#include <cmath>

namespace VodezuzuRules {

namespace {

float axis(float min, float extent, float size) {
    // Half the sprite is kept clear at each end: a field from -5 to 5 and a size of 2 give -4 to
    // 4.
    const float lo = min + size / 2, hi = min + extent - size / 2;
    return lo < hi ? GameRandom::Range(lo, hi) : min + extent / 2;
}

/// How far a pair stands apart, in units of the distance that counts as apart (>= 1: apart).
float separation(lt::Vec2 a, lt::Vec2 b, lt::Vec2 apart) {
    // One axis is enough: differences 1 and 6 against distances 2 and 4 give 0.5 and 1.5, so the
    // pair counts as apart. An axis that asks for no distance gives 1.
    const float sx = apart.x > 0 ? std::abs(a.x - b.x) / apart.x : 1.f;
    const float sy = apart.y > 0 ? std::abs(a.y - b.y) / apart.y : 1.f;
    return std::max(sx, sy);
}

} // namespace

bool TooClose(lt::Vec2 a, lt::Vec2 b, lt::Vec2 apart) {
    return std::abs(a.x - b.x) < apart.x && std::abs(a.y - b.y) < apart.y;
}

lt::Vec2 RandomPoint(const lt::Rect& field, lt::Vec2 size) {
    return {axis(field.x, field.width, size.x), axis(field.y, field.height, size.y)};
}

std::pair<lt::Vec2, lt::Vec2> PlaceApart(const lt::Rect& field, lt::Vec2 targetSize, lt::Vec2 moveSize, lt::Vec2 apart) {
    std::pair<lt::Vec2, lt::Vec2> best{RandomPoint(field, targetSize), RandomPoint(field, moveSize)};
    if (!(apart.x > 0 && apart.y > 0)) return best;
    float bestSep = separation(best.first, best.second, apart);
    // Counting from 1 includes the pair drawn above, so kMaxTries bounds all the pairs.
    for (int i = 1; i < kMaxTries && TooClose(best.first, best.second, apart); ++i) {
        const std::pair<lt::Vec2, lt::Vec2> draw{RandomPoint(field, targetSize), RandomPoint(field, moveSize)};
        const float sep = separation(draw.first, draw.second, apart);
        if (sep > bestSep) {
            best = draw;
            bestSep = sep;
        }
    }
    return best;
}

lt::Vec2 PointAwayFrom(lt::Vec2 move, const lt::Rect& field, lt::Vec2 targetSize, lt::Vec2 apart) {
    // The origin is tried first and costs no draw: with the move object at (3, 0) and distances of
    // 2 its separation is 1.5, and it is returned at once.
    lt::Vec2 best{0, 0};
    float bestSep = separation(best, move, apart);
    for (int i = 0; i < kMaxTries && TooClose(best, move, apart); ++i) {
        const lt::Vec2 draw = RandomPoint(field, targetSize);
        const float sep = separation(draw, move, apart);
        if (sep > bestSep) {
            best = draw;
            bestSep = sep;
        }
    }
    return best;
}

} // namespace VodezuzuRules
