#pragma once
// One record of the flat grating catalogue.
#include <cstdint>
#include <string>

struct RasterReceiveData {
    std::string RasterCNName;      // Chinese display name: the key every other part uses
    std::string RasterName;        // English picture name, read by the picture-name grammar
    std::int32_t RasterTypeID = 0; // a SportsType value
    float RasterSpeed = 0;         // its unit depends on the motion kind

    bool operator==(const RasterReceiveData&) const = default;
};
