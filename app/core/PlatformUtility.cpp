// The platform facts that need the running application: its version and data folder, and quitting.
#include "app/core/PlatformUtility.h"

#include "app/core/App.h"
#include "app/utility/PathUtility.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Engine.h"

#include <algorithm>

std::string UtilityTool::PlatformUtility::GetVersion() {
    std::string v = App().info ? App().info->version : std::string();
    std::erase(v, '.');
    return v;
}

std::string UtilityTool::PlatformUtility::CreateSandboxRoot(const std::string& defaultFolderName) {
    const std::string root = App().info ? App().info->persistentDataPath.string() : std::string();
    return UtilityTool::PathUtility::Combine(root, defaultFolderName);
}

void UtilityTool::PlatformUtility::QuitSoftware() {
    if (App().engine) App().engine->quit();
}
