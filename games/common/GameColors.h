#pragma once
// Colour coding of the training stimuli: pure red against pure blue (or pure green). The values are exact:
// the filters the children wear are matched to them.
#include "engine/core/Math.h"

#include <utility>

class GameColors {
public:
    GameColors() = delete;

    static constexpr lt::Color Red{1.f, 0.f, 0.f, 1.f};
    static constexpr lt::Color Blue{0.f, 0.f, 1.f, 1.f};
    static constexpr lt::Color Green{0.f, 1.f, 0.f, 1.f};

    /// Red for even indices, blue for odd ones (a series tinted alternately).
    static lt::Color Alternate(int index) { return index % 2 == 0 ? Red : Blue; }
    /// Red and the other colour (blue, or green when `green`), in an order drawn at random (GameRandom).
    static std::pair<lt::Color, lt::Color> RandomPair(bool green = false);
};
