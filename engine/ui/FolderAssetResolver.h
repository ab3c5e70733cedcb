#pragma once
// Serves sprites and textures from a folder of PNG files by name ("button" is "<folder>/button.png"),
// with an optional side file "<folder>/sprites.json" giving per-sprite settings:
//   { "button": { "border": [l, b, r, t], "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
//                 "filter": "point" | "bilinear", "wrap": "clamp" | "repeat" } }
// Names are plain file names: anything with a path separator, "..", or a leading dot is refused, so a
// document cannot reach outside the folder. Pictures are decoded once and shared.
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"
#include "engine/core/FieldTraits.h"

#include <filesystem>
#include <map>
#include <string>

namespace lt {

class FolderAssetResolver final : public AssetResolver {
public:
    explicit FolderAssetResolver(std::filesystem::path folder);

    SpritePtr sprite(const std::string& name) override;
    TexturePtr texture(const std::string& name) override;
    /// Text assets are "<name>.txt" (or the exact file name when it has an extension).
    TextAssetPtr text(const std::string& name) override;
    AudioClipPtr audio(const std::string&) override { return nullptr; }

    /// Whether `name` may be looked up at all.
    static bool safeName(const std::string& name);

private:
    struct Settings {
        Vec4 border{0};
        float pixelsPerUnit = 100;
        Vec2 pivot{0.5f, 0.5f};
        FilterMode filter = FilterMode::Bilinear;
        WrapMode wrap = WrapMode::Clamp;
    };
    void loadSettings();
    std::filesystem::path folder_;
    std::map<std::string, Settings> settings_;
    std::map<std::string, TexturePtr> textures_;
    std::map<std::string, SpritePtr> sprites_;
};

} // namespace lt
