/*
 * Stateless index arithmetic for walking through groups of slots.
 */
#include "games/AfterimageEnhancement/AERules.h"

namespace AERules {

int WrapRound(int round, int groups) {
    if (groups <= 0) return 0;
    const int r = round % groups;
    // C++ remainders keep the dividend's sign: round -1 with 4 groups gives -1, which becomes 3.
    return r < 0 ? r + groups : r;
}

Step Next(int round, int number, int slots, int groups) {
    ++number;
    if (number >= slots) {
        number = 0;
        ++round;
        if (round >= groups) round = 0;
    }
    return {round, number};
}

bool TimeUp(float played) { return played >= kPlaySeconds; }

} // namespace AERules
