#pragma once
// Overlay pictures of an outer-glow-ball picture switch.
#include <string>
#include <vector>

struct OutergBallRaster {
    std::string Name; // picture name (picture-switch prefix removed) this entry belongs to
    std::vector<std::string> RasterNames; // entry 0: first overlay; entry 1: second (three-colour names)

    bool operator==(const OutergBallRaster&) const = default;
};
