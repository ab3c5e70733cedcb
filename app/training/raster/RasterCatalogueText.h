#pragma once
// The flat grating catalogue text: one grating per line,
// "display name,picture name,motion kind,speed", lines separated by a line feed.
#include "app/training/raster/RasterReceiveData.h"
#include "app/training/raster/RasterSources.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RasterCatalogueText {
public:
    /// Every well-formed line as a record, in file order. A line without exactly four fields, with a
    /// number that does not parse (or is not finite) or that is empty is skipped with one warning.
    static std::vector<RasterReceiveData> Parse(std::string_view text, const RasterWarningSink& warn);

    /// A decimal 32-bit integer; surrounding blanks (a carriage return included) are accepted.
    static std::optional<std::int32_t> ParseInt(std::string_view field);
    /// A finite decimal 32-bit float with a point as separator; surrounding blanks are accepted.
    static std::optional<float> ParseFloat(std::string_view field);
};
