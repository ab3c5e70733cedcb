#pragma once
// The grating catalogue: the flat catalogue records, the combinations and the outer-glow-ball overlay
// lists. One instance lives for the whole run; the flat catalogue is filled by InitOldAllRaster, the other
// two lists are read from the combination configuration on first use and kept.
#include "app/utility/Singleton.h"
#include "app/training/raster/OldRaster.h"
#include "app/training/raster/OldRasterOrder.h"
#include "app/training/raster/OutergBallRaster.h"
#include "app/training/raster/RasterPictureName.h"
#include "app/training/raster/RasterReceiveData.h"
#include "app/training/raster/RasterSources.h"
#include "app/training/raster/RasterTypeConfig.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

class RasterAllManager : public Singleton<RasterAllManager> {
public:
    /// Without a loader the configuration lists stay empty; SetResourceLoader supplies one later.
    RasterAllManager();
    RasterAllManager(ResourceTextLoader loader, RasterLogSink log);

    void SetResourceLoader(ResourceTextLoader loader) { loader_ = std::move(loader); }
    void SetLogSink(RasterLogSink log) { log_ = std::move(log); }
    /// Makes RandomRaster repeatable.
    void SeedRandom(std::uint32_t seed) { random_.seed(seed); }

    /// True when the flat catalogue holds at least one record.
    bool IsOldAllRaster() const { return !_rasterReceiveDatas.empty(); }
    /// Replaces the flat catalogue with the records of the catalogue text `json` (comma-separated lines).
    void InitOldAllRaster(const std::string& json);
    /// Reads the built-in catalogue text through the loader into the flat catalogue; false when missing.
    bool LoadOldAllRaster();
    const std::vector<RasterReceiveData>& RasterReceiveDatas() const { return _rasterReceiveDatas; }

    /// The first record whose display name equals `cnName` byte for byte, else the default record.
    RasterReceiveData FindCNNameRaster(const std::string& cnName) const;
    /// A new default record.
    static RasterReceiveData AcquiesceRaster();
    /// A uniformly random record; the default record when the catalogue is empty.
    RasterReceiveData RandomRaster();

    /// The steps of the first combination named `name`; empty when there is none (the player shows nothing).
    std::vector<OldRaster> NameFindOldRasterOrder(const std::string& name);
    /// The first overlay entry named `name`; nullopt when there is none.
    std::optional<OutergBallRaster> NameFindOutergBallRaster(const std::string& name);

    /// Reads the picture name of `raster` with its overlays resolved here; a missing overlay is one warning.
    RasterPictureName ParsePictureName(const OldRaster& raster);

private:
    std::optional<RasterTypeConfig> loadTypeConfig();
    void log(RasterLogLevel level, const std::string& message) const;

    std::vector<RasterReceiveData> _rasterReceiveDatas;
    std::vector<OldRasterOrder> _oldRasterOrderConfigs;
    std::vector<OutergBallRaster> _outergBallConfigs;

    ResourceTextLoader loader_;
    RasterLogSink log_;
    std::mt19937 random_;
};
