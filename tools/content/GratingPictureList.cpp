/*
 * Works out the set of grating pictures to draw. It gathers gratings from the built-in default,
 * the catalogue text and the combination steps, resolves each through the name grammar into a
 * picture name and overlay names, and then adds the names held by the overlay entries themselves.
 * The set drops duplicates and keeps the names sorted.
 */
#include "tools/content/GratingPictureList.h"

#include "app/training/raster/OldRaster.h"
#include "app/training/raster/RasterAllManager.h"
#include "app/training/raster/RasterCatalogueText.h"
#include "app/training/raster/RasterConfigJson.h"
#include "app/training/raster/RasterNameGrammar.h"

#include <vector>

namespace lt::content {

std::set<std::string> gratingPictureNames(std::string_view catalogueText, std::string_view typeConfigText,
                                          const RasterWarningSink& warn) {
    const RasterTypeConfig config = RasterConfigJson::ParseTypeConfig(typeConfigText, warn);
    // Passed to the name grammar to find an overlay entry by exact name. If two entries share a
    // name the first one wins, and nullopt means there is none.
    const auto lookup = [&](const std::string& name) -> std::optional<OutergBallRaster> {
        for (const OutergBallRaster& entry : config.OutergBallConfigs) {
            if (entry.Name == name) return entry;
        }
        return std::nullopt;
    };

    std::vector<OldRaster> gratings;
    gratings.push_back(OldRaster::FromReceiveData(RasterAllManager::AcquiesceRaster()));
    for (const RasterReceiveData& record : RasterCatalogueText::Parse(catalogueText, warn))
        gratings.push_back(OldRaster::FromReceiveData(record));
    for (const OldRasterOrder& order : config.OldRasterOrderConfigs)
        gratings.insert(gratings.end(), order.OldRasterConfigs.begin(), order.OldRasterConfigs.end());

    std::set<std::string> names;
    for (const OldRaster& g : gratings) {
        const RasterPictureName parsed = RasterNameGrammar::Parse(g.RasterName, g.Type, lookup);
        // Tested before any name is inserted, so a grating without its overlay entry adds nothing
        // to the set, not even its base picture.
        if (parsed.MissingOverlay) {
            warn("\"" + g.RasterName + "\" has no outer-glow-ball overlay entry; the player shows nothing for it");
            continue;
        }
        if (parsed.Layer == RasterLayer::None) continue; // a kind that shows nothing for this name
        // An empty picture name is dropped, since each name in the set is later parsed and drawn
        // as a picture. The overlays are added either way.
        if (!parsed.PictureName.empty()) names.insert(parsed.PictureName);
        names.insert(parsed.OverlayNames.begin(), parsed.OverlayNames.end());
    }
    // Overlay entries name their base and overlay pictures even when no grating uses them yet.
    for (const OutergBallRaster& entry : config.OutergBallConfigs) {
        if (!entry.Name.empty()) names.insert(entry.Name);
        for (const std::string& overlay : entry.RasterNames) {
            if (!overlay.empty()) names.insert(overlay);
        }
    }
    return names;
}

} // namespace lt::content
