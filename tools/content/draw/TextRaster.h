#pragma once
// One line of text drawn with FreeType into a coverage picture, for titles baked into pictures.
#include "engine/assets/Image.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace lt::content {

class TextRaster {
public:
    /// Opens face `faceIndex` of the font file; check ok() (reason in error()).
    TextRaster(const std::string& fontPath, int faceIndex);
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    bool ok() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }

    /// The UTF-8 line at `pixelSize` in `colour`, tight to its ink horizontally and from the ascender to
    /// the descender vertically; empty when the font is not open or the text has nothing to draw.
    /// Characters the font lacks are skipped.
    Image render(std::string_view utf8, int pixelSize, const Color& colour);

private:
    struct Library;
    std::unique_ptr<Library> library_;
    void* face_ = nullptr; // FT_Face, kept out of this header
    std::string error_;
};

/// The code points of well-formed UTF-8; malformed bytes are skipped.
std::u32string decodeUtf8(std::string_view text);

} // namespace lt::content
