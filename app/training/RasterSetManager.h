#pragma once
// The grating categories of the settings screen and the automatic pick of a grating for a course.
#include "app/utility/Singleton.h"
#include "app/training/raster/RasterCategoryConfig.h"

#include <random>
#include <string>

class RasterSetManager : public Singleton<RasterSetManager> {
public:
    /// A random category, then a random name in it (categories equally likely, not names); "" when the
    /// configuration has no names at all.
    std::string GetRaster();
    std::string GetRaster(std::mt19937& rng) const;

    const RasterCategoryConfig& Config() const { return _config; }
    /// Replaces the configuration (tests; the instance otherwise reads the built-in resource).
    void SetConfig(RasterCategoryConfig config) { _config = std::move(config); }

private:
    friend class Singleton<RasterSetManager>;
    RasterSetManager();
    RasterCategoryConfig _config;
};
