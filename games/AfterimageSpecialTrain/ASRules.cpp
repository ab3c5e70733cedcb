/*
 * Stateless lookups in which an unlisted input gets a fallback: five seconds, an empty string or
 * -1.
 */
#include "games/AfterimageSpecialTrain/ASRules.h"

namespace ASRules {

float PhaseSeconds(int difficulty) {
    switch (difficulty) {
    case 1: return 4.f;
    case 2: return 3.f;
    default: return 5.f;
    }
}

std::string NumberClip(int index) { return std::to_string(index + 1); }

std::string CategoryClip(int skin) {
    switch (skin) {
    case 0: return "动物";
    case 1: return "水果";
    case 2: return "方向";
    default: return {};
    }
}

std::string FlipClip(int n) { return "Flip" + std::to_string(n); }

// Position 7 with 3 pictures gives 1; the count check keeps an empty set away from the modulo.
int PictureFor(int i, int count) { return count > 0 ? i % count : -1; }

} // namespace ASRules
