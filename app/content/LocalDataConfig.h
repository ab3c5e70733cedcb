#pragma once
// The skin and background-music lists shipped with the application.
#include <memory>
#include <string>
#include <vector>

struct LocalDataConfig {
    struct SkinConfig {
        std::string Name;
        std::string FileName;
    };
    std::vector<SkinConfig> UniversalSkins;
    std::vector<std::string> BGMConfigs;

    /// Decodes the configuration asset; a malformed document gives empty lists (logged).
    static std::shared_ptr<LocalDataConfig> FromResourceText(const std::string& text);
};
