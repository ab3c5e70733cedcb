/*
 * Forwards scene loads to the running engine and answers questions about its scenes. The
 * asynchronous forms call the plain ones, which end in the engine's loadScene. Without an engine,
 * loads do nothing and queries return an empty name or false.
 */
#include "app/core/ScenesUtility.h"

#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "engine/core/Engine.h"

#include <filesystem>

namespace {
lt::LoadSceneMode Mode(bool isAdditive) { return isAdditive ? lt::LoadSceneMode::Additive : lt::LoadSceneMode::Single; }
} // namespace

std::string UtilityTool::ScenesUtility::GetActiveScene() {
    return App().engine ? App().engine->activeScene().name() : std::string{};
}

void UtilityTool::ScenesUtility::LoadLocalScene(bool isAdditive) {
    // The pause flag holds back only this reload; LoadScene does not look at it.
    if (GameStatic::IsGameVRPause || !App().engine) return;
    // By its bare name: the opened package that holds the scene builds it again.
    App().engine->loadScene(App().engine->activeScene().name(), Mode(isAdditive));
}

void UtilityTool::ScenesUtility::LoadLocalSceneAsync(bool isAdditive) { LoadLocalScene(isAdditive); }

void UtilityTool::ScenesUtility::LoadScene(const std::string& sceneName, bool isAdditive) {
    if (App().engine) App().engine->loadScene(sceneName, Mode(isAdditive));
}

void UtilityTool::ScenesUtility::LoadSceneAsync(const std::string& sceneName, bool isAdditive) {
    LoadScene(sceneName, isAdditive);
}

bool UtilityTool::ScenesUtility::IsGetFileNameWithoutExtension(const std::string& scene) {
    if (!App().engine) return false;
    const auto& list = App().engine->buildScenes();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Compares the stem exactly, so an entry "Scenes/Home.unity" matches "Home" but not
        // "Home.unity"; the first match ends the search, and the logged position counts from 0.
        if (std::filesystem::path(list[i]).stem().string() != scene) continue;
        lt::logger().log("场景名字：" + scene + "\n第" + std::to_string(i) + "个\n路径位置：" + list[i]);
        return true;
    }
    return false;
}
