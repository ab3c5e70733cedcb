#include "games/CutFruit/CutFruitRules.h"

#include <cstdio>

namespace CutFruit::Rules {

Wave WaveFor(int difficulty) {
    switch (difficulty) {
    case 0: return {2, 2.5f, 5, 1, -1};
    case 1: return {3, 2.0f, 4, 2, -2};
    case 2: return {4, 1.5f, 3, 3, -3};
    default: return {0, 0, 1, 1, -(difficulty + 1)};
    }
}

ScoreChange ApplyScore(int score, int delta) {
    const int s = score + delta;
    if (s <= 0) return {0, true};
    return {s, false};
}

std::string TimeLabel(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

} // namespace CutFruit::Rules
