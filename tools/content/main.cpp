// lumitrek-content --resources OUT_RESOURCES --content-root OUT_ROOT [--sources DIR] [--font FILE:FACE] [--cache DIR]
// Builds the app's resource folder and the static content root from the content sources.
// lumitrek-content --sheet OUT.png [--sources DIR]: every generated picture family on one contact sheet.
#include "engine/core/AppInfo.h"
#include "tools/content/ContentBuild.h"
#include "tools/content/PictureRecipes.h"
#include "tools/content/UiSpriteSet.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage(const char* message) {
    std::fprintf(stderr, "lumitrek-content: %s\n"
                         "usage: lumitrek-content --resources DIR --content-root DIR [--sources DIR] [--font FILE:FACE] [--cache DIR]\n"
                         "       lumitrek-content --sheet OUT.png [--sources DIR]\n",
                 message);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    lt::content::ContentBuildOptions options;
    options.sources = "content";
    // The version the app reports is the one its packages are filed under.
    options.appVersion = lt::AppInfo{}.version;
    std::string resourcesOut, rootOut, sheetOut;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(("missing value after " + arg).c_str());
        const std::string value = argv[++i];
        if (arg == "--resources") {
            resourcesOut = value;
        } else if (arg == "--content-root") {
            rootOut = value;
        } else if (arg == "--sheet") {
            sheetOut = value;
        } else if (arg == "--cache") {
            // Drawn picture families and made sounds and videos, each in a folder of its own.
            options.cache = std::filesystem::path(value) / "pictures";
            options.mediaCache = std::filesystem::path(value) / "media";
        } else if (arg == "--sources") {
            options.sources = value;
        } else if (arg == "--font") {
            const auto colon = value.rfind(':');
            if (colon == std::string::npos) return usage("--font wants FILE:FACE");
            options.boldFont = {value.substr(0, colon), std::atoi(value.c_str() + colon + 1)};
        } else {
            return usage(("unknown option " + arg).c_str());
        }
    }
    if (!sheetOut.empty()) {
        // Every generated picture family on one page, for a person to look over.
        lt::content::PictureSet set;
        std::string error;
        if (!set.load(options.sources / "pictures", options.fonts, error)) {
            std::fprintf(stderr, "lumitrek-content: %s\n", error.c_str());
            return 1;
        }
        lt::content::TextRaster label(options.fonts.regular.path, options.fonts.regular.index);
        // The interface sprites follow the recipe families (the splash is left out: it is a whole screen).
        const std::vector<lt::content::UiSprite> ui = lt::content::drawUiSprites(nullptr);
        // A warm grey tile: white panels, bands and badges must stand out on it.
        lt::content::SheetRow uiRow{"UI", {}, false, lt::Color::hex(0xB9A797)};
        for (const lt::content::UiSprite& s : ui) uiRow.pictures.emplace_back(s.name, &s.image);
        if (!label.ok() || !lt::savePng(lt::content::contactSheet(set, label, {uiRow}), sheetOut)) {
            std::fprintf(stderr, "lumitrek-content: cannot write the sheet %s\n", sheetOut.c_str());
            return 1;
        }
        if (resourcesOut.empty() && rootOut.empty()) return 0;
    }
    if (resourcesOut.empty() || rootOut.empty()) return usage("--resources and --content-root are required");

    lt::content::ContentTrees trees;
    std::string error;
    const auto warn = [](const std::string& m) { std::fprintf(stderr, "lumitrek-content: warning: %s\n", m.c_str()); };
    if (!lt::content::buildContent(options, trees, error, warn)) {
        std::fprintf(stderr, "lumitrek-content: %s\n", error.c_str());
        return 1;
    }
    if (!trees.resources.writeTo(resourcesOut)) {
        std::fprintf(stderr, "lumitrek-content: %s\n", trees.resources.error().c_str());
        return 1;
    }
    if (!trees.contentRoot.writeTo(rootOut)) {
        std::fprintf(stderr, "lumitrek-content: %s\n", trees.contentRoot.error().c_str());
        return 1;
    }
    std::printf("lumitrek-content: %zu resource files, %zu content-root files, %zu picture families drawn\n",
                trees.resources.files().size(), trees.contentRoot.files().size(), trees.drawnFamilies.size());
    return 0;
}
