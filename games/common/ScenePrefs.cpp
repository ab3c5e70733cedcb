/*
 * Puts the active scene's name, looked up at each call, before the given name. Without
 * preferences, GetInt returns the default and SetInt does nothing.
 */
#include "games/common/ScenePrefs.h"

#include "app/core/App.h"
#include "app/core/ScenesUtility.h"
#include "engine/storage/Preferences.h"

std::string ScenePrefs::Key(const std::string& name) { return UtilityTool::ScenesUtility::GetActiveScene() + name; }

int ScenePrefs::GetInt(const std::string& name, int defaultValue) {
    return App().prefs ? App().prefs->getInt(Key(name), defaultValue) : defaultValue;
}

void ScenePrefs::SetInt(const std::string& name, int value) {
    if (App().prefs) App().prefs->setInt(Key(name), value);
}
