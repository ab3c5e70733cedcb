#pragma once
// Scene loading by name for the games' own restarts, and the name of the active scene for log texts and
// preference keys. Navigation between screens goes through the package request object instead.
#include "app/utility/UtilityTool.h"

#include <string>

class UtilityTool::ScenesUtility {
public:
    ScenesUtility() = delete;

    /// The active scene's name ("" without a running engine).
    static std::string GetActiveScene();
    /// Loads the active scene again (replacing it, or added to it); nothing while GameStatic::IsGameVRPause.
    static void LoadLocalScene(bool isAdditive);
    /// Same; the engine loads between frames, so this is the asynchronous form as well.
    static void LoadLocalSceneAsync(bool isAdditive);
    static void LoadScene(const std::string& sceneName, bool isAdditive);
    static void LoadSceneAsync(const std::string& sceneName, bool isAdditive);
    /// Whether a scene of the build's list has this file name without extension (logs where it was found).
    static bool IsGetFileNameWithoutExtension(const std::string& scene);
};
