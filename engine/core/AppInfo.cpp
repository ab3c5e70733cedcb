/*
 * Finds the per-user data folder from the environment and the executable's folder from the Linux
 * /proc link.
 */
#include "engine/core/AppInfo.h"

#include <cstdlib>
#include <system_error>

namespace lt {

std::filesystem::path AppInfo::defaultDataPath(const std::string& product) {
    // A variable that is set but empty counts as unset, so the next choice is tried.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / product;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / product;
    return {};
}

std::filesystem::path AppInfo::executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

} // namespace lt
