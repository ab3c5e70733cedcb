#pragma once
// One step of a combination, and the single form in which the player receives any grating.
#include "app/training/raster/RasterReceiveData.h"
#include "app/training/raster/SportsType.h"

#include <string>

struct OldRaster {
    std::string Name;       // label of the step; nothing reads it
    std::string RasterName; // English picture name
    SportsType Type = SportsType::Up;
    float Speed = 0;
    float Timer = 0; // seconds this step is shown before the next one

    /// The player's form of a single catalogue record: kind, picture and speed; label and timer stay unset.
    static OldRaster FromReceiveData(const RasterReceiveData& data) {
        OldRaster raster;
        raster.RasterName = data.RasterName;
        raster.Type = static_cast<SportsType>(data.RasterTypeID);
        raster.Speed = data.RasterSpeed;
        return raster;
    }

    bool operator==(const OldRaster&) const = default;
};
