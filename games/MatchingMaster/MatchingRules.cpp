#include "games/MatchingMaster/MatchingRules.h"

#include "games/common/GameRandom.h"

#include <algorithm>
#include <cmath>

namespace MatchingRules {

Difficulty ForDifficulty(int d) {
    switch (d) {
    case 0: return {5, 0.1f, 1, 4.f};
    case 1: return {7, 0.3f, 2, 3.f};
    case 2: return {10, 0.5f, 3, 2.f};
    default: return {5, 0.25f, d + 1, float(5 - (d + 1))};
    }
}

bool IsMatch(int drawn, int n) { return drawn > n / 2; }

bool IsPositionAlreadyGenerated(lt::Vec2 p, const std::vector<lt::Vec2>& used, float spacing) {
    if (std::abs(p.x) < kCrossHalfWidth || std::abs(p.y) < kCrossHalfWidth) return true;
    return std::any_of(used.begin(), used.end(), [&](lt::Vec2 q) { return glm::distance(p, q) < spacing; });
}

std::optional<lt::Vec2> GetUniqueRandomPosition(float w, float h, float spacing, std::vector<lt::Vec2>& used,
                                                int maxTries) {
    const float hw = w / 2, hh = h / 2;
    for (int i = 0; i < maxTries; ++i) {
        // A uniform point of the unit circle, by rejection from its square.
        lt::Vec2 u;
        do {
            u = {GameRandom::Range(-1.f, 1.f), GameRandom::Range(-1.f, 1.f)};
        } while (glm::dot(u, u) > 1.f);
        // Both axes take the half-width, as the board was laid out for; the height only holds it in.
        const lt::Vec2 p{std::clamp(hw * u.x, -hw, hw), std::clamp(hw * u.y, -hh, hh)};
        if (IsPositionAlreadyGenerated(p, used, spacing)) continue;
        used.push_back(p);
        return p;
    }
    return std::nullopt;
}

} // namespace MatchingRules
