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
};
