#pragma once
// A named combination: its steps are played in order, then from the start again.
#include "app/training/raster/OldRaster.h"

#include <string>
#include <vector>

struct OldRasterOrder {
    std::string Name; // Chinese display name; contains the combination marker
    std::vector<OldRaster> OldRasterConfigs;
};
