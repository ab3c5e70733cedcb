/*
 * Reads the scene table from its JSON resource at construction, then finds entries by a linear
 * scan and builds asset paths from them. A table that cannot be loaded leaves the list empty, so
 * every lookup then ends in the tip and nullptr. The pointers handed out lead into the manager's
 * own vector, which no method changes after construction.
 */
#include "app/core/NativeSceneManager.h"

#include "app/core/App.h"
#include "app/core/HotUpdateCtr.h"
#include "app/core/PathStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

NativeSceneManager::NativeSceneManager() {
    const lt::Resources* resources = App().resources;
    // A null resources service is turned into nullopt, so the one check below covers it as well as
    // a text that is not there.
    const auto text = resources ? resources->loadText(PathStatic::Resources::NATIVESCENECONFIG) : std::nullopt;
    if (!text) {
        lt::logger().error("场景配置表缺失:" + PathStatic::Resources::NATIVESCENECONFIG);
        return;
    }
    std::string error;
    _nativeSceneConfigs = NativeSceneConfig::FromJson(*text, &error).Configs;
    if (!error.empty()) lt::logger().error("场景配置表无法解析:" + error);
}

const NativeSceneManager::Config* NativeSceneManager::UpdateNativeScene(const std::string& scene) const {
    for (const auto& c : _nativeSceneConfigs)
        if (c.SceneName == scene) return &c;
    if (HotUpdateCtr* ctr = HotUpdateCtr::Instance()) ctr->StatusBarTip(kMissingSceneTip);
    return nullptr;
}

std::string NativeSceneManager::GetScenePath(const Config& config) {
    std::string path = std::string("Assets/HotUpdateAsset/") + NativeSceneConfig::TypeName(config.type) + "/";
    // Without a sub-folder its slash is left out too, so the path gets no empty segment.
    if (!config.SubcontractingName.empty()) path += config.SubcontractingName + "/";
    path += config.SceneFilePath;
    lt::logger().warning(config.ChinaSceneName + "场景加载路径:" + path);
    return path;
}
