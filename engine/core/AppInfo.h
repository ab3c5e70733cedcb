#pragma once
// Facts about the running application: version, product name and its folders.
#include <filesystem>
#include <string>

namespace lt {

struct AppInfo {
    std::string version = "1.0.0";
    std::string productName; ///< set by the application (names its data folder)
    /// Writable per-application folder: caches, preferences, downloaded packages.
    std::filesystem::path persistentDataPath;
    /// Read-only folder of the resources shipped with the application.
    std::filesystem::path resourcesPath;

    /// $XDG_DATA_HOME/<product>, or ~/.local/share/<product>; empty when neither is known.
    static std::filesystem::path defaultDataPath(const std::string& product);
    /// The folder of the running executable (resources ship beside it).
    static std::filesystem::path executableDir();
};

} // namespace lt
