/*
 * Reads resource text for the cache templates in the header, from the application's resource
 * service. Without that service a single read gives nullopt and a folder read gives an empty list.
 */
#include "app/content/ResourcesManager.h"

#include "app/core/App.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>

std::optional<std::string> ResourcesManager::ReadResource(const std::string& path) {
    if (!App().resources) return std::nullopt;
    return App().resources->loadText(path);
}

std::vector<std::string> ResourcesManager::ReadFolder(const std::string& path) {
    std::vector<std::string> out;
    if (!App().resources) return out;
    namespace fs = std::filesystem;
    const fs::path root = App().resources->root();
    const fs::path folder = root / path;
    std::error_code ec;
    if (path.find("..") != std::string::npos || !fs::is_directory(folder, ec)) return out;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so sorting makes the list the same on every run.
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        // Resources are requested without their extension: "skins.json" in "Configs" is loaded as
        // "Configs/skins".
        const std::string stem = fs::path(name).stem().string();
        std::string rel = path;
        if (!rel.empty() && rel.back() != '/') rel += '/';
        if (auto text = App().resources->loadText(rel + stem)) out.push_back(*text);
    }
    return out;
}

// Objects already handed out live on through their shared pointers; only the cache lets go.
void ResourcesManager::ClearResourecrs() {
    _resourceDict.clear();
    _resourcesDict.clear();
}
