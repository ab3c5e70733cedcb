#pragma once
// Colour coding of the training stimuli: red against blue (or green). They come from the app's one source
// of stimulus colours, so they are exactly pure red (1,0,0), blue (0,0,1) and green (0,1,0) unless the
// parent tuned red and blue to the family's glasses.
#include "engine/core/Math.h"

#include <utility>

class GameColors {
public:
    GameColors() = delete;

    static lt::Color Red();
    static lt::Color Blue();
    static lt::Color Green();

    /// Red for even indices, blue for odd ones (a series tinted alternately).
    static lt::Color Alternate(int index) { return index % 2 == 0 ? Red() : Blue(); }
    /// Red and the other colour (blue, or green when `green`), in an order drawn at random (GameRandom).
    static std::pair<lt::Color, lt::Color> RandomPair(bool green = false);
};
