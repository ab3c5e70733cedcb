#pragma once
// Facts about the platform the app presents itself as.
#include <string>

#include "app/utility/UtilityTool.h"

class UtilityTool::PlatformUtility {
public:
    PlatformUtility() = delete;

    /// The platform name used in content and package addresses and in log texts; always "Android", the
    /// platform the content server's tree is laid out for.
    static std::string GetPlatform() { return "Android"; }

    // These need the running application.
    /// The application's version text without its dots ("2.10.3" gives "2103").
    static std::string GetVersion();
    /// The persistent data folder joined with `defaultFolderName`.
    static std::string CreateSandboxRoot(const std::string& defaultFolderName);
    /// Quits the application after the current frame.
    static void QuitSoftware();
};
