#pragma once
// Content packages: each folder content/packages/<Package>/ becomes the package folder
// "Lumitrek/Dravel/Android/<app version without dots>/<Package>/" holding one bundle "<package>.bundle"
// (lower case) with the package's scene documents and files, its manifest and its version file.
//
// A scene document "<rel>.scene.json" is stored as the text asset named by the scene's path,
// "Assets/HotUpdateAsset/<Type>/[<Sub>/]<Package>/<rel>.scene", where type and sub-folder come from the
// scene table entry whose SceneFilePath is "<Package>/<rel>.scene" (or any entry of the package for a
// scene the table does not list). Other files keep their path below the package folder as asset name.
// The package version is the first 16 hex digits of the bundle's SHA-256: it moves exactly when the
// content does, so clients fetch a package again only when something in it changed.
#include "tools/content/GeneratedAssets.h"
#include "tools/content/OutputTree.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt::content {

struct SceneTableEntry {
    std::string SceneName;
    std::string PackageName;
    std::string SceneFilePath;
    std::string SubcontractingName;
    int type = 9;
};

/// The scene table's entries; none (reason in `error`) when the text is not the table's JSON.
std::optional<std::vector<SceneTableEntry>> parseSceneTable(std::string_view json, std::string& error);

/// The category folder of a scene type (0 Amblyopia ... 9 Other; unknown values read as Other).
const char* sceneTypeFolder(int type);

/// "Assets/HotUpdateAsset/<Type>/[<Sub>/]<SceneFilePath>".
std::string sceneAssetPath(const SceneTableEntry& entry, const std::string& sceneFilePath);

/// "1.0.0" -> "100".
std::string versionFolder(std::string_view appVersion);

/// Builds every package folder below `packagesFolder` into `tree`; false (reason in `error`) when a
/// package has no scene table entry, a scene document is not JSON, or a file cannot be packed. A package's
/// assets.json asks `generated` for the generated assets it wants.
bool addPackages(const std::filesystem::path& packagesFolder, const std::vector<SceneTableEntry>& table,
                 std::string_view appVersion, OutputTree& tree, std::string& error,
                 const GeneratorRegistry* generated = nullptr,
                 const std::function<void(const std::string&)>& warn = {});

} // namespace lt::content
