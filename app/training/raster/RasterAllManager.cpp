/*
 * Answers grating look-ups from three lists kept in memory. The flat catalogue has to be filled
 * first, through the loader or from a given text; until then its look-ups give the default record.
 * Combinations and overlay entries load on first look-up, both from the same configuration text.
 * ParsePictureName feeds the overlay look-up into the name grammar.
 */
#include "app/training/raster/RasterAllManager.h"

#include "app/training/raster/RasterCNNames.h"
#include "app/training/raster/RasterCatalogueText.h"
#include "app/training/raster/RasterConfigJson.h"
#include "app/training/raster/RasterNameGrammar.h"
#include "app/training/raster/RasterPaths.h"
#include "app/training/raster/RasterTypeConfig.h"

RasterAllManager::RasterAllManager() : random_(std::random_device{}()) {}

RasterAllManager::RasterAllManager(ResourceTextLoader loader, RasterLogSink log)
    : loader_(std::move(loader)), log_(std::move(log)), random_(std::random_device{}()) {}

void RasterAllManager::log(RasterLogLevel level, const std::string& message) const {
    if (log_) log_(level, message);
}

void RasterAllManager::InitOldAllRaster(const std::string& json) {
    log(RasterLogLevel::Log, "初始化光栅配置");
    // Replaces the list as a whole: a text without a usable line leaves the catalogue empty, even
    // if it held records before.
    _rasterReceiveDatas =
        RasterCatalogueText::Parse(json, [this](const std::string& m) { log(RasterLogLevel::Warning, m); });
}

bool RasterAllManager::LoadOldAllRaster() {
    // A missing loader is handled like a missing text: one warning, and the catalogue keeps what
    // it held.
    std::optional<std::string> text = loader_ ? loader_(RasterPaths::OLDALLRASTERDATA) : std::nullopt;
    if (!text) {
        log(RasterLogLevel::Warning, std::string("光栅数据缺失:") + RasterPaths::OLDALLRASTERDATA);
        return false;
    }
    InitOldAllRaster(*text);
    // True says only that the text was found, not that a line of it parsed; IsOldAllRaster tells
    // that.
    return true;
}

RasterReceiveData RasterAllManager::FindCNNameRaster(const std::string& cnName) const {
    for (const RasterReceiveData& data : _rasterReceiveDatas) {
        if (data.RasterCNName == cnName) return data;
    }
    return AcquiesceRaster();
}

RasterReceiveData RasterAllManager::AcquiesceRaster() {
    // The values follow the column order of a catalogue line: display name, picture name, motion
    // kind, speed.
    return {std::string(RasterCNNames::kDefaultRaster), "minuteness_outerglowball_whiteandredandblue",
            static_cast<std::int32_t>(SportsType::Left), 100.f};
}

RasterReceiveData RasterAllManager::RandomRaster() {
    if (_rasterReceiveDatas.empty()) return AcquiesceRaster();
    // Both bounds are inclusive, so 3 records give 0..2. With no records, size - 1 would wrap to a
    // huge index, which the early return prevents.
    std::uniform_int_distribution<std::size_t> pick(0, _rasterReceiveDatas.size() - 1);
    return _rasterReceiveDatas[pick(random_)];
}

std::optional<RasterTypeConfig> RasterAllManager::loadTypeConfig() {
    std::optional<std::string> text = loader_ ? loader_(RasterPaths::RASTERTYPECONFIG) : std::nullopt;
    if (!text) {
        log(RasterLogLevel::Warning, std::string("光栅组合配置缺失:") + RasterPaths::RASTERTYPECONFIG);
        return std::nullopt;
    }
    return RasterConfigJson::ParseTypeConfig(
        *text, [this](const std::string& m) { log(RasterLogLevel::Warning, m); });
}

std::vector<OldRaster> RasterAllManager::NameFindOldRasterOrder(const std::string& name) {
    // An empty list means "not loaded yet", so a configuration without combinations is read again on each
    // call; that costs one parse per grating start and keeps the rule simple.
    if (_oldRasterOrderConfigs.empty()) {
        // Only the combinations are kept from this parse; NameFindOutergBallRaster reads the text
        // again for its own list.
        if (std::optional<RasterTypeConfig> config = loadTypeConfig())
            _oldRasterOrderConfigs = std::move(config->OldRasterOrderConfigs);
    }
    for (const OldRasterOrder& order : _oldRasterOrderConfigs) {
        if (order.Name == name) return order.OldRasterConfigs;
    }
    log(RasterLogLevel::Warning, "未找到光栅组合:" + name);
    return {};
}

std::optional<OutergBallRaster> RasterAllManager::NameFindOutergBallRaster(const std::string& name) {
    // As with the combinations, an empty list is read again on the next call.
    if (_outergBallConfigs.empty()) {
        if (std::optional<RasterTypeConfig> config = loadTypeConfig())
            _outergBallConfigs = std::move(config->OutergBallConfigs);
    }
    for (const OutergBallRaster& entry : _outergBallConfigs) {
        if (entry.Name == name) return entry;
    }
    // Returns without a warning, since ParsePictureName logs the missing overlay.
    return std::nullopt;
}

RasterPictureName RasterAllManager::ParsePictureName(const OldRaster& raster) {
    RasterPictureName parsed =
        RasterNameGrammar::Parse(raster.RasterName, raster.Type,
                                 [this](const std::string& name) { return NameFindOutergBallRaster(name); });
    if (parsed.MissingOverlay) log(RasterLogLevel::Warning, "光球光栅缺少叠加图片配置:" + parsed.PictureName);
    return parsed;
}
