#pragma once
// Built-in resource paths of the grating data, relative to the resource root and without extension.
// These mirror the application's resource path table; keep both in step until that table is used here.

namespace RasterPaths {

inline constexpr const char* TEXTASSET = "TextAsset/";
inline constexpr const char* CONFIG = "ConfigObject/";
inline constexpr const char* RASTERTYPECONFIG = "ConfigObject/RasterTypeConfig";
inline constexpr const char* RASTERCONFIG = "ConfigObject/RasterCategoryConfig";
inline constexpr const char* OLDALLRASTERDATA = "TextAsset/OldAllRasterData";

} // namespace RasterPaths
