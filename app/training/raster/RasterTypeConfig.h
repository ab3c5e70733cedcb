/*
 * Plain data returned by RasterConfigJson::ParseTypeConfig; text that cannot be decoded leaves
 * both lists empty.
 */
#pragma once
// The combination and overlay configuration asset.
#include "app/training/raster/OldRasterOrder.h"
#include "app/training/raster/OutergBallRaster.h"
#include "app/training/raster/SportsType.h"

#include <vector>

struct RasterTypeConfig {
    using SportsType = ::SportsType;

    std::vector<OldRasterOrder> OldRasterOrderConfigs;
    std::vector<OutergBallRaster> OutergBallConfigs;
};
