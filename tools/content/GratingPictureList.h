#pragma once
// Which grating pictures the player can ask for: every picture (base and overlays) that the catalogue
// lines, the combination steps and the overlay lists lead to, read with the player's own name grammar,
// plus the pictures of the built-in defaults.
#include "app/training/raster/RasterSources.h"

#include <set>
#include <string>
#include <string_view>

namespace lt::content {

/// Picture names (sorted) for the catalogue text and the combination configuration text. Lines and
/// entries the app would skip are skipped here too, each with a warning to `warn`.
std::set<std::string> gratingPictureNames(std::string_view catalogueText, std::string_view typeConfigText,
                                          const RasterWarningSink& warn);

} // namespace lt::content
