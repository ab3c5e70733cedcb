#pragma once
// The index document of an asset bundle: the JSON entry at kBundleIndexEntry that names the bundle and
// lists its assets in order. The loader parses it, the writer produces it; both validate with the same
// rules so the writer cannot make a bundle the loader refuses.
#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

enum class AssetKind { Sprite, Texture, Text, Audio, Bytes };

/// "sprite", "texture", "text", "audio" or "bytes".
const char* assetKindName(AssetKind kind);
/// The kind named `name`, none for an unknown name.
std::optional<AssetKind> parseAssetKind(std::string_view name);

/// Fixed archive entry of the index document.
inline constexpr const char* kBundleIndexEntry = "bundle.json";
/// The index format this code reads and writes.
inline constexpr int kBundleIndexFormat = 1;

struct BundleAsset {
    std::string name;
    AssetKind kind = AssetKind::Bytes;
    std::string entry; ///< archive entry holding the data; for a sprite, its texture's picture
    // Sprites only. The rectangle is in texture pixels with the origin at the picture's top-left.
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    Vec4 border{0, 0, 0, 0}; ///< left, bottom, right, top
    // Textures only.
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Clamp;
};

struct BundleIndex {
    std::string name;
    std::vector<BundleAsset> assets; ///< in bundle order; names are unique
};

/// Parses and checks an index document: known format, unique non-empty names, safe entry names, finite
/// sprite numbers with a positive scale. None (with `error` set) when any of that fails.
std::optional<BundleIndex> parseBundleIndex(std::string_view json, std::string& error);
/// The index document for `index`; stable key order so equal indexes give equal bytes.
std::string bundleIndexToJson(const BundleIndex& index);

/// True when a sprite's rectangle and nine-slice border fit a texture of the given size.
bool spriteFitsTexture(const BundleAsset& sprite, int textureWidth, int textureHeight);

} // namespace lt
