#pragma once
// Builds bundle archives for AssetBundle to read. Output is deterministic: the index entry first, then the
// assets' entries in the order they were added, with fixed timestamps and attributes, so equal inputs give
// byte-identical archives (the content build relies on this).
#include "engine/assets/BundleIndex.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lt {

class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundleName);

    // Asset names become archive paths (textures/<name>.png, texts/<name>, audio/<name>, bytes/<name>),
    // so a name must be a safe relative path and unique in the bundle. Each add returns false, records
    // why in error() and leaves the bundle unchanged when its input is refused.

    /// A picture, stored as PNG.
    bool addTexture(const std::string& name, const Image& image, FilterMode filter = FilterMode::Bilinear,
                    WrapMode wrap = WrapMode::Clamp);
    /// A sprite over a texture added before; `rect` in texture pixels from the picture's top-left, `border`
    /// the nine-slice insets (left, bottom, right, top). Many sprites may share one texture.
    bool addSprite(const std::string& name, const std::string& textureName, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                   float pixelsPerUnit = 100.f, Vec4 border = {0, 0, 0, 0});
    bool addText(const std::string& name, std::string text);
    /// Encoded audio (MPEG audio, WAV or OGG) kept as it is.
    bool addAudio(const std::string& name, std::vector<std::uint8_t> encoded);
    bool addBytes(const std::string& name, std::vector<std::uint8_t> bytes);

    /// The archive; empty when libzip fails (reason in error()).
    std::vector<std::uint8_t> build();
    /// Writes the archive to `path` through a temporary file and a rename, so a reader never sees half a file.
    bool writeFile(const std::string& path);

    const std::string& error() const { return error_; }

private:
    struct Pending {
        BundleAsset asset;
        std::vector<std::uint8_t> data; // empty for sprites: they point at their texture's entry
        bool compress = true;
    };
    // Checks the name and that `entry` (empty for a sprite) is not taken yet.
    bool admit(const std::string& name, const std::string& entry);
    const Pending* findTexture(const std::string& name) const;

    BundleIndex index_;
    std::vector<Pending> pending_;
    std::string error_;
};

} // namespace lt
