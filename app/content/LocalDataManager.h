#pragma once
// The skin and background-music names of the built-in local-data configuration.
#include "app/content/LocalDataConfig.h"
#include "app/utility/Singleton.h"

class LocalDataManager : public Singleton<LocalDataManager> {
public:
    LocalDataManager();
    const std::vector<std::string>& BgmListNames() const { return _bgmList; }
    const std::vector<std::string>& SkinListNames() const { return _skinList; }
    /// The file name of skin number `index`; empty when there is no such skin.
    std::string SkinConfigFileName(int index) const;

private:
    std::vector<std::string> _bgmList;
    std::vector<std::string> _skinList;
    std::vector<LocalDataConfig::SkinConfig> _universalSkins;
};
