#pragma once
// The levels as data: what each level places (terrain, hazards, hives, dogs, glass), its time, and the
// stroke that solves it. Read from the package's level list text; positions are world units of the
// level camera (x -4.5 .. 4.5 visible, y -10 .. 10).
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace RedeZuZid {

struct SMPBox {
    lt::Vec2 at{0, 0};
    lt::Vec2 size{1, 1};
    float angle = 0; ///< degrees
};

struct SMPHiveData {
    lt::Vec2 at{0, 0};
    int bees = 5;
    float delay = 1;
};

struct SMPLevelData {
    float time = 10;           ///< seconds the dogs must be kept safe
    std::vector<lt::Vec2> dogs;
    std::vector<SMPHiveData> hives;
    std::vector<SMPBox> bricks, water, lava, spikes, glass;
    std::vector<lt::Vec2> solution; ///< a stroke that wins the level
};

/// Parses the level list; an unreadable text gives an empty list and `error`.
std::vector<SMPLevelData> ParseLevels(const std::string& json, std::string* error = nullptr);

} // namespace RedeZuZid
