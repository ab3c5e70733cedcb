/*
 * Passes colour requests on to StimulusColors at each call and keeps no copy of its own.
 */
#include "games/common/GameColors.h"

#include "app/stimulus/StimulusColors.h"
#include "games/common/GameRandom.h"

lt::Color GameColors::Red() { return StimulusColors::Red(); }
lt::Color GameColors::Blue() { return StimulusColors::Blue(); }
lt::Color GameColors::Green() { return StimulusColors::Green(); }

std::pair<lt::Color, lt::Color> GameColors::RandomPair(bool green) {
    const lt::Color red = Red();
    const lt::Color other = green ? Green() : Blue();
    // Range excludes 2, so it draws 0 or 1 and both orders are equally likely.
    return GameRandom::Range(0, 2) == 0 ? std::pair{red, other} : std::pair{other, red};
}
