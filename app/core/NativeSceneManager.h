#pragma once
// Resolves a requested scene name through the scene table, read once from the built-in resources when the
// manager is first used.
#include "app/core/NativeSceneConfig.h"
#include "app/utility/Singleton.h"

#include <string>
#include <vector>

class NativeSceneManager : public Singleton<NativeSceneManager> {
public:
    using Config = NativeSceneConfig::Config;

    /// A manager over a given table (the singleton reads the built-in one).
    explicit NativeSceneManager(std::vector<Config> configs) : _nativeSceneConfigs(std::move(configs)) {}

    /// The first entry whose SceneName equals `scene`, or nullptr after the "no such course" tip.
    const Config* UpdateNativeScene(const std::string& scene) const;
    /// "Assets/HotUpdateAsset/<type>/" + optional "<sub-folder>/" + SceneFilePath; logs it.
    static std::string GetScenePath(const Config& config);

    const std::vector<Config>& Configs() const { return _nativeSceneConfigs; }

    static inline const std::string kMissingSceneTip = "检查该版本没有此课程\n请应用市场下载最新版本";

private:
    friend class Singleton<NativeSceneManager>;
    NativeSceneManager();
    std::vector<Config> _nativeSceneConfigs;
};
