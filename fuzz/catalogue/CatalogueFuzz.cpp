// The grating catalogue's parsers on untrusted text: the flat catalogue, both configuration documents
// and the picture-name grammar of every name they yield must end in records or warnings, never a crash.
#include "app/training/raster/RasterCatalogueText.h"
#include "app/training/raster/RasterConfigJson.h"
#include "app/training/raster/RasterNameGrammar.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t warnings = 0;
    const RasterWarningSink warn = [&](const std::string&) { ++warnings; };
    for (const auto& record : RasterCatalogueText::Parse(text, warn))
        RasterNameGrammar::Parse(record.RasterName, static_cast<SportsType>(record.RasterTypeID), {});
    const RasterTypeConfig types = RasterConfigJson::ParseTypeConfig(text, warn);
    for (const auto& order : types.OldRasterOrderConfigs)
        for (const auto& step : order.OldRasterConfigs) RasterNameGrammar::Parse(step.RasterName, step.Type, {});
    RasterConfigJson::ParseCategoryConfig(text, warn);
    RasterNameGrammar::Parse(text, SportsType::Up, {});
    return 0;
}
