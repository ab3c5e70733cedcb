#include "games/common/GameColors.h"

#include "games/common/GameRandom.h"

std::pair<lt::Color, lt::Color> GameColors::RandomPair(bool green) {
    const lt::Color other = green ? Green : Blue;
    return GameRandom::Range(0, 2) == 0 ? std::pair{Red, other} : std::pair{other, Red};
}
