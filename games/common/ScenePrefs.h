#pragma once
// Preferences keyed by the active scene, for games whose variants (one package, several scenes) keep
// their choices apart: the key is the scene's name followed by the given name ("AllCutFruitFruitLevel").
#include <string>

class ScenePrefs {
public:
    ScenePrefs() = delete;

    static std::string Key(const std::string& name);
    static int GetInt(const std::string& name, int defaultValue = 0);
    static void SetInt(const std::string& name, int value);
};
