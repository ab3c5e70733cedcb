#pragma once
// The whole content build: sources in, two folders out (the app's resource folder and the content root).
#include "tools/content/OutputTree.h"
#include "tools/content/PictureRecipes.h"
#include "tools/content/UiSpriteSet.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lt::content {

struct ContentBuildOptions {
    std::filesystem::path sources;  ///< the content/ folder: resources/, server/, packages/
    FontFace boldFont{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2}; // face 2: Simplified Chinese
    PictureFonts fonts;             ///< the fonts of the generated pictures
    std::filesystem::path cache;    ///< where drawn picture families are kept between runs (none: draw all)
    std::string appVersion;         ///< e.g. "1.0.0"; packages go under its digits
    std::filesystem::path mediaCache; ///< where made sounds and videos are kept by recipe digest; empty: nowhere
};

struct ContentTrees {
    OutputTree resources;
    OutputTree contentRoot;
    std::vector<std::string> drawnFamilies; ///< picture families drawn afresh (the rest came from the cache)
};

/// Makes both trees in memory; false (reason in `error`) on the first failure. Data the app would
/// skip (a bad catalogue line) is reported to `warn` and skipped here too.
bool buildContent(const ContentBuildOptions& options, ContentTrees& trees, std::string& error,
                  const std::function<void(const std::string&)>& warn);

} // namespace lt::content
