#pragma once
// The generated pictures: content/pictures/<family>.json, one recipe file per picture family, drawn by the
// routines of draw/RecipeDrawing. A picture is named "<family>" or "<family>_<item>"; a family marked
// "silhouette" also gives "<name>_white" for every picture, a pure white fill whose anti-aliased edge lives
// only in alpha, so a game tinting it gets exactly the tint over the whole fill. Pictures land in the bundles
// that ask for them as the textures "Pictures/<name>.png" (sprite "<name>").
#include "engine/assets/Image.h"
#include "tools/content/GeneratedAssets.h"
#include "tools/content/UiSpriteSet.h"
#include "tools/content/draw/TextRaster.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace lt::content {

struct PictureFonts {
    FontFace bold{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2};     // face 2: Simplified Chinese
    FontFace regular{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2};
};

struct PictureFamily {
    std::string name;
    std::vector<std::string> pictures; ///< in recipe order, silhouettes not included
    bool silhouette = false;
};

class PictureSet : public AssetGenerator {
public:
    /// Reads and draws every recipe below `folder` (none when it does not exist); false with the file and
    /// the field at fault in `error`.
    /// With `cacheFolder`, a family whose recipe file, fonts and drawing code are unchanged since the last
    /// run is read back from the cache instead of drawn again (the output is the same bytes either way).
    bool load(const std::filesystem::path& folder, const PictureFonts& fonts, std::string& error,
              const std::filesystem::path& cacheFolder = {});

    std::vector<std::string> names() const override;
    bool addTo(const std::string& name, AssetBundleWriter& bundle, std::string& error) const override;

    const Image* find(const std::string& name) const;
    const std::vector<PictureFamily>& families() const { return families_; }
    /// Pictures the content root serves as files: picture name and path below "Lumitrek/" (a recipe's
    /// "server" field).
    const std::vector<std::pair<std::string, std::string>>& serverFiles() const { return server_; }
    /// Families drawn (not read from the cache) by the last load().
    const std::vector<std::string>& drawnFamilies() const { return drawn_; }

private:
    std::vector<PictureFamily> families_;
    std::map<std::string, Image> images_;
    std::vector<std::string> drawn_;
    std::vector<std::pair<std::string, std::string>> server_;
};

/// The white silhouette of a picture: RGB 255 wherever alpha is not zero, alpha kept.
Image whiteSilhouette(const Image& picture);

/// Every family on one page: a row per family with its pictures (silhouettes shown on a dark tile) and the
/// family's name, drawn with `label`; `extra` rows (a name and its pictures, such as the interface sprites)
/// follow the families.
struct SheetRow {
    std::string name;
    std::vector<std::pair<std::string, const Image*>> pictures;
    bool silhouettes = false; ///< `<name>_white` pictures are silhouettes, shown on a dark tile
    Color tile = Color::hex(0xFFFFFF); ///< the tile under the others (white pictures want a darker one)
};
Image contactSheet(const PictureSet& set, TextRaster& label, const std::vector<SheetRow>& extra = {});

} // namespace lt::content
