/*
 * Loads the grating categories once, when the instance is built, and picks a random name from
 * them.
 */
#include "app/training/RasterSetManager.h"

#include "app/content/ResourcesManager.h"
#include "app/core/PathStatic.h"
#include "app/training/raster/RasterConfigJson.h"
#include "app/utility/StashUtility.h"
#include "engine/core/Log.h"

RasterSetManager::RasterSetManager() {
    auto text = ResourcesManager::GetInstance()->Load<lt::TextAsset>(PathStatic::Resources::RASTERCONFIG);
    if (!text) {
        lt::logger().warning("光栅分类配置缺失:" + PathStatic::Resources::RASTERCONFIG);
        // The default configuration stays in place, and with an empty list GetRaster returns an
        // empty name.
        return;
    }
    _config = RasterConfigJson::ParseCategoryConfig(text->text, [](const std::string& m) { lt::logger().warning(m); });
}

std::string RasterSetManager::GetRaster() { return GetRaster(UtilityTool::StashUtility::Generator()); }

std::string RasterSetManager::GetRaster(std::mt19937& rng) const {
    const auto& list = _config.RasterList;
    // Must come before the draw: size() - 1 would wrap around on an empty list.
    if (list.empty()) return {};
    // With categories of 2 and 8 names, a name in the first has a chance of 1/4, one in the second
    // 1/16.
    const auto& names = list[std::uniform_int_distribution<std::size_t>(0, list.size() - 1)(rng)].RasterName;
    // An empty category gives the empty name, which the grating player plays as a random record.
    if (names.empty()) return {};
    return names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(rng)];
}
