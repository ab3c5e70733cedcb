#pragma once
// Builds small GIF files in memory with giflib's encoder, so each test shows the exact file it decodes.
#include <gif_lib.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lt::test {

using Rgb = std::array<std::uint8_t, 3>;

struct ImageLayout {
    int left = 0, top = 0, width = 1, height = 1;
    std::vector<std::uint8_t> indices;    // width x height, top row first
    std::optional<std::vector<Rgb>> localPalette;
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    int delayCs = 0;                      // hundredths of a second
    bool interlace = false;
    bool control = true;                  // write a graphic control extension before the image
};

struct GifLayout {
    int width = 4, height = 4;
    std::optional<std::vector<Rgb>> globalPalette;
    std::vector<ImageLayout> images;
};

inline ColorMapObject* makeMap(const std::vector<Rgb>& colours) {
    std::vector<GifColorType> c(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) c[i] = {colours[i][0], colours[i][1], colours[i][2]};
    ColorMapObject* map = GifMakeMapObject(static_cast<int>(c.size()), c.data());
    if (map == nullptr) throw std::runtime_error("palette size must be a power of two");
    return map;
}

inline int writeBytes(GifFileType* gif, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + n);
    return n;
}

inline std::vector<std::uint8_t> writeGif(const GifLayout& layout) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeBytes, &error);
    if (gif == nullptr) throw std::runtime_error("EGifOpen failed");
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = layout.globalPalette ? makeMap(*layout.globalPalette) : nullptr;
    bool ok = EGifPutScreenDesc(gif, layout.width, layout.height, 8, 0, global) != GIF_ERROR;
    for (const ImageLayout& im : layout.images) {
        if (!ok) break;
        if (im.control) {
            GraphicsControlBlock gcb{im.disposal, false, im.delayCs, im.transparent};
            GifByteType ext[4];
            const auto len = EGifGCBToExtension(&gcb, ext);
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(len), ext) != GIF_ERROR;
        }
        ColorMapObject* local = im.localPalette ? makeMap(*im.localPalette) : nullptr;
        // The encoder keeps a copy of the last local table and drops it unfreed when the next image has
        // none: free it here.
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
        ok = ok && EGifPutImageDesc(gif, im.left, im.top, im.width, im.height, im.interlace, local) != GIF_ERROR;
        GifFreeMapObject(local);
        // The encoder writes rows in the order given: an interlaced image is handed over pass by pass.
        std::vector<int> rows;
        if (im.interlace) {
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int r = start; r < im.height; r += step) rows.push_back(r);
        } else {
            for (int r = 0; r < im.height; ++r) rows.push_back(r);
        }
        std::vector<GifPixelType> line;
        for (int r : rows) {
            if (!ok) break;
            line.assign(im.indices.begin() + r * im.width, im.indices.begin() + (r + 1) * im.width);
            ok = EGifPutLine(gif, line.data(), im.width) != GIF_ERROR;
        }
    }
    GifFreeMapObject(global);
    if (EGifCloseFile(gif, &error) == GIF_ERROR || !ok) throw std::runtime_error("writing the GIF failed");
    return out;
}

} // namespace lt::test
