/*
 * Opens one font face and turns a line of UTF-8 into a picture whose alpha is the glyph coverage.
 * Rendering takes two passes: the first rasterises the code points and finds the extent of the
 * ink, the second copies the saved bitmaps into an image cut to that extent. A failed start or
 * open leaves face_ null, which makes ok() false and render() return an empty image.
 */
#include "tools/content/draw/TextRaster.h"

#include "tools/content/draw/Supersample.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <vector>

namespace lt::content {

struct TextRaster::Library {
    FT_Library handle = nullptr;
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
};

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > text.size()) {
            ++i;
            continue;
        }
        // 0x7F >> len keeps the payload bits of a lead byte. For C3 A9, len is 2, C3 gives 3, and
        // 3 << 6 | 0x29 is 0xE9.
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool good = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c >> 6) != 2) good = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (good) out.push_back(cp);
        // After a bad continuation byte only the lead is skipped, so a valid character starting
        // inside the presumed sequence is still read.
        i += good ? len : 1;
    }
    return out;
}

TextRaster::TextRaster(const std::string& fontPath, int faceIndex) : library_(std::make_unique<Library>()) {
    if (FT_Init_FreeType(&library_->handle) != 0) {
        error_ = "FreeType does not start";
        return;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library_->handle, fontPath.c_str(), faceIndex, &face) != 0) {
        error_ = "cannot open font " + fontPath;
        return;
    }
    face_ = face;
}

TextRaster::~TextRaster() {
    // The face goes first: this body runs before library_ is destroyed, and the face belongs to
    // that library.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

Image TextRaster::render(std::string_view utf8, int pixelSize, const Color& colour) {
    if (!face_) return {};
    auto face = static_cast<FT_Face>(face_);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return {};

    struct Glyph {
        int x, y; // top-left of the bitmap relative to the pen origin on the baseline
        int w, h;
        std::vector<std::uint8_t> coverage;
    };
    std::vector<Glyph> glyphs;
    long pen = 0; // 26.6 fixed point
    int minX = INT_MAX, maxX = INT_MIN;
    for (char32_t cp : decodeUtf8(utf8)) {
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        // The next load reuses this glyph slot, so the bitmap is copied out now, row by row
        // because pitch may exceed the width.
        const FT_Bitmap& bm = face->glyph->bitmap;
        Glyph g{static_cast<int>(pen >> 6) + face->glyph->bitmap_left, -face->glyph->bitmap_top,
                static_cast<int>(bm.width), static_cast<int>(bm.rows), {}};
        g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
        for (int r = 0; r < g.h; ++r)
            std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch, g.w, g.coverage.data() + r * g.w);
        // A space has no bitmap and leaves the extent alone but still moves the pen; a character
        // skipped above does neither.
        if (g.w > 0) {
            minX = std::min(minX, g.x);
            maxX = std::max(maxX, g.x + g.w);
        }
        pen += face->glyph->advance.x;
        glyphs.push_back(std::move(g));
    }
    if (minX >= maxX) return {};

    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
    Image image(maxX - minX, ascender + descender);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = image.at(x, y);
            // Transparent pixels get the text colour too; only alpha tells ink from ground.
            p[0] = toByte(colour.r);
            p[1] = toByte(colour.g);
            p[2] = toByte(colour.b);
        }
    }
    for (const Glyph& g : glyphs) {
        for (int r = 0; r < g.h; ++r) {
            for (int c = 0; c < g.w; ++c) {
                const int x = g.x - minX + c, y = ascender + g.y + r;
                // The height is not fitted to the ink, so a glyph reaching past the ascender or
                // descender is clipped here.
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                std::uint8_t* p = image.at(x, y);
                // Overlapping glyphs keep the stronger coverage rather than adding up.
                const auto a = static_cast<std::uint8_t>(g.coverage[static_cast<std::size_t>(r) * g.w + c] * colour.a);
                p[3] = std::max(p[3], a);
            }
        }
    }
    return image;
}

} // namespace lt::content
