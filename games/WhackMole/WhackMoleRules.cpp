/*
 * Stateless scoring and range rules, so that callers can turn stored or dropdown numbers into
 * valid indexes and tap results.
 */
#include "games/WhackMole/WhackMoleRules.h"

#include <algorithm>

namespace WhackMoleRules {

int LevelBonus(int level) {
    switch (level) {
    case 0: return 3;
    case 1: return 4;
    case 2: return 5;
    case 3: return 7;
    default: return 1;
    }
}

int SkinSet(int value) { return value >= 0 && value <= 3 ? value : 0; }

int Clamp(int index, int count) { return count <= 0 ? 0 : std::clamp(index, 0, count - 1); }

bool IsGood(int id) { return id >= 0 && id < kGoodPictures; }

// With score 100, addScore 2 and bonus 3 a good tap gives 105; a wrong one from 4 reaches -1,
// returned as 0 and ended.
TapResult AfterTap(int score, bool good, int addScore, int bonus) {
    score += good ? addScore + bonus : -(addScore + bonus);
    if (score <= 0) return {0, true};
    return {score, false};
}

} // namespace WhackMoleRules
