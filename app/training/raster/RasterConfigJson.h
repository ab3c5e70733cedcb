#pragma once
// Decoding of the grating configuration assets from JSON, field by field name. Missing fields keep their
// defaults; an entry whose field has the wrong type is skipped with one warning; text that is not JSON
// (or not an object) gives an empty configuration and one warning. Nothing here throws.
#include "app/training/raster/RasterCategoryConfig.h"
#include "app/training/raster/RasterSources.h"
#include "app/training/raster/RasterTypeConfig.h"

#include <string_view>

class RasterConfigJson {
public:
    static RasterTypeConfig ParseTypeConfig(std::string_view text, const RasterWarningSink& warn);
    static RasterCategoryConfig ParseCategoryConfig(std::string_view text, const RasterWarningSink& warn);
};
