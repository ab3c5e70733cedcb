#pragma once
// An asset bundle: a zip archive whose index entry (kBundleIndexEntry) names the bundle and lists its
// assets. Assets are made on first load and cached, so every load of one name hands out the same object;
// sprites that share a picture share one Texture. Data is read lazily from the archive until unload().
// Not thread-safe: a bundle and what it hands out belong to the main thread.
#include "engine/assets/AudioClip.h"
#include "engine/assets/BundleIndex.h"
#include "engine/assets/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lt {

class ZipArchive;

class AssetBundle {
public:
    /// Opens the bundle file at `path`; null when it is missing, damaged or refused (reason in `error`).
    static std::shared_ptr<AssetBundle> loadFromFile(const std::string& path, std::string* error = nullptr);
    /// Opens a bundle held in memory (e.g. just downloaded); null when damaged or refused.
    static std::shared_ptr<AssetBundle> loadFromMemory(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

    /// The name the index gives the bundle (may be empty).
    const std::string& name() const { return index_.name; }
    /// Every asset name in bundle order; empty once unloaded.
    std::vector<std::string> assetNames() const;
    /// The names of the assets of one kind, in bundle order.
    std::vector<std::string> assetNames(AssetKind kind) const;
    /// The kind of the asset `name` resolves to (see find rules below); none when there is no such asset.
    std::optional<AssetKind> kindOf(const std::string& name) const;

    // Look-up: the asset named exactly `name`; else the first asset (bundle order) whose name after its
    // last "/" equals `name`; else the first whose last segment without its extension equals `name`.
    // So "assets/skins/a.png" answers to itself, "a.png" and "a". All loads return null after unload(),
    // for an unknown name, a name of another kind, or data that does not decode.

    /// A sprite asset; a texture asset also loads as a sprite covering the whole picture.
    SpritePtr loadSprite(const std::string& name);
    /// A texture asset, or the texture under a sprite asset.
    TexturePtr loadTexture(const std::string& name);
    /// A text or bytes asset; the object holds the entry's bytes unchanged.
    TextAssetPtr loadText(const std::string& name);
    /// Same as loadText (bytes assets are TextAssets); kept for callers that read binary data.
    TextAssetPtr loadBytes(const std::string& name) { return loadText(name); }
    /// An audio asset: its encoded bytes, for the audio backend to decode.
    AudioClipPtr loadAudio(const std::string& name);

    /// Closes the archive and forgets the cache. With `unloadAllLoadedObjects` false the objects already
    /// handed out stay whole; with true they are emptied and flagged unloaded (textures drop their
    /// pixels, clips and texts their bytes), so a holder sees they are gone instead of crashing.
    void unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return archive_ == nullptr; }

private:
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> open(std::unique_ptr<ZipArchive> archive, std::string* error);
    const BundleAsset* find(const std::string& name) const;
    TexturePtr textureForEntry(const std::string& entry);

    std::unique_ptr<ZipArchive> archive_;
    BundleIndex index_;
    std::unordered_map<std::string, std::size_t> byName_; // exact names → index_.assets position
    std::unordered_map<std::string, const BundleAsset*> textureSettings_; // picture entry → its texture asset
    std::unordered_map<std::string, TexturePtr> textures_;                // picture entry → texture
    std::unordered_map<std::string, SpritePtr> sprites_;                  // asset name → sprite
    std::unordered_map<std::string, TextAssetPtr> texts_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

using AssetBundlePtr = std::shared_ptr<AssetBundle>;

/// True when `path` holds a bundle that opens; any error is swallowed and gives false.
bool isAssetBundleFile(const std::string& path);

} // namespace lt
