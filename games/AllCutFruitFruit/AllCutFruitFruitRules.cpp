/*
 * Stateless helpers for the countdown label, the fruit tint and the starting difficulty.
 */
#include "games/AllCutFruitFruit/AllCutFruitFruitRules.h"

#include "games/common/GameColors.h"

#include <algorithm>
#include <cmath>

namespace AllCutFruitFruit::Rules {

// 0.2 s left still shows 1, so the label reads 0 only when time is up.
int SecondsShown(float countdown) { return countdown <= 0.f ? 0 : int(std::ceil(countdown)); }

bool Tinted(const std::string& sceneName) { return sceneName.find("All") != std::string::npos; }

lt::Color TintFor(float draw) { return draw < 0.5f ? GameColors::Red() : GameColors::Blue(); }

int StartDifficulty(int course, int stored) {
    if (course >= 0 && course <= 2) return course;
    // Course 3 with a stored 7 gives 2.
    return std::clamp(stored, 0, 2);
}

} // namespace AllCutFruitFruit::Rules
