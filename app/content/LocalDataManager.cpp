/*
 * Decodes the skin and music configuration and serves it as lists. The constructor loads it once
 * through ResourcesManager and copies what it needs, so clearing the resource cache later does not
 * affect these lists.
 */
#include "app/content/LocalDataManager.h"

#include "app/content/ResourcesManager.h"
#include "app/core/PathStatic.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

std::shared_ptr<LocalDataConfig> LocalDataConfig::FromResourceText(const std::string& text) {
    auto c = std::make_shared<LocalDataConfig>();
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object
    // and so takes the warning path below.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        lt::logger().warning("LocalDataConfig is not a JSON object");
        return c;
    }
    if (j.contains("UniversalSkins") && j["UniversalSkins"].is_array())
        for (const auto& s : j["UniversalSkins"])
            if (s.is_object())
                c->UniversalSkins.push_back({s.value("Name", std::string()), s.value("FileName", std::string())});
    if (j.contains("BGMConfigs") && j["BGMConfigs"].is_array())
        for (const auto& b : j["BGMConfigs"])
            if (b.is_string()) c->BGMConfigs.push_back(b.get<std::string>());
    return c;
}

LocalDataManager::LocalDataManager() {
    auto config = ResourcesManager::GetInstance()->Load<LocalDataConfig>(PathStatic::Resources::LOCALDATACONFIG);
    if (!config) return;
    _bgmList = config->BGMConfigs;
    _universalSkins = config->UniversalSkins;
    // Built in the same order as _universalSkins, so a position in SkinListNames is also the index
    // that SkinConfigFileName expects. With three skins, 0 to 2 are valid.
    for (const auto& s : _universalSkins) _skinList.push_back(s.Name);
}

std::string LocalDataManager::SkinConfigFileName(int index) const {
    if (index < 0 || index >= int(_universalSkins.size())) return {};
    return _universalSkins[std::size_t(index)].FileName;
}
