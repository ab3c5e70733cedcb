/*
 * Pure functions without state, so the same difficulty, score or time gives the same answer.
 */
#include "games/DurizUved/HFRules.h"

#include <algorithm>
#include <cmath>

namespace HFRules {

float FollowSeconds(int difficulty) {
    switch (difficulty) {
    case 1: return 1.f;
    case 2: return 0.5f;
    case 3: return 1.f;
    default: return 2.f;
    }
}

bool Fades(int difficulty) { return difficulty == 3; }

int AfterTap(int score, bool right) { return right ? score + kStep : score - kStep; }

bool Ends(int score) { return score <= 0; }

// With a length of 60, 0.5 s played still shows 60, and 59.25 s played shows 1.
int SecondsShown(float length, float played) { return int(std::ceil(length - played)); }

int SampleSlots(int buttons) { return std::clamp(buttons, 0, 8); }

} // namespace HFRules
