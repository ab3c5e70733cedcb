#pragma once
// Packs a folder of source files into an asset bundle. Each file becomes one asset named by its path
// below the folder (so "Sprites/play.png" also answers to "play.png" and "play"): pictures (.png, .jpg,
// .jpeg) are textures, audio (.mp3, .wav, .ogg) audio, .txt and .json texts, anything else bytes. A
// "sprites.json" beside pictures gives them nine-slice borders and pixels per unit (same form as the
// interface pictures' side file; each entry becomes a sprite named after its picture).
#include "engine/assets/AssetBundleWriter.h"
#include "tools/content/GeneratedAssets.h"

#include <filesystem>
#include <functional>
#include <string>

namespace lt::content {

/// Decides the asset name of a file (its relative path given); an empty name leaves the file out.
using AssetNamer = std::function<std::string(const std::string& relativePath)>;

/// Adds every source file of `folder` to `bundle`; false (reason in `error`) for a file that cannot be
/// read, a picture that does not decode or a name the bundle refuses. With `generated`, the folder's own
/// assets.json is not packed but read as a request for generated assets (GeneratedAssets.h).
bool addFolderToBundle(const std::filesystem::path& folder, AssetBundleWriter& bundle, std::string& error,
                       const AssetNamer& namer = {}, const GeneratorRegistry* generated = nullptr,
                       const std::function<void(const std::string&)>& warn = {});

} // namespace lt::content
