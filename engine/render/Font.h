#pragma once
// A font face (FreeType for outlines and bitmaps, HarfBuzz for shaping) with its glyph atlas.
// Each (glyph, pixel size) is rasterised once, on first use, into the atlas; later layouts reuse it.
// Fallback fonts (e.g. colour emoji) supply characters the face lacks.
#include "engine/render/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lt {

class Font {
public:
    /// Metrics at one pixel size, in pixels (descender is negative).
    struct Metrics {
        float ascender = 0;
        float descender = 0;
        float lineHeight = 0; ///< ascender - descender
    };

    /// A glyph as placed in the atlas, in pixels of its raster size; y up from the baseline.
    struct Glyph {
        bool visible = false;  ///< false for blanks and glyphs that failed to render
        bool colored = false;  ///< a colour bitmap (emoji): drawn untinted
        float left = 0, top = 0, width = 0, height = 0;
        std::uint32_t page = 0;
        Vec2 uvMin{0}, uvMax{0}; ///< top-left and bottom-right
    };

    /// One shaped glyph of a run, positions in pixels of the run's size.
    struct Shaped {
        Font* font = nullptr;     ///< the face that drew it (this or a fallback)
        std::uint32_t glyph = 0;
        std::uint32_t cluster = 0; ///< byte offset in the shaped text
        float advance = 0, xOffset = 0, yOffset = 0;
    };

    /// Opens face `faceIndex` of a font file (for collections); null, with the reason in `error`, when
    /// the file is missing or not a font.
    static std::shared_ptr<Font> load(const std::string& path, int faceIndex = 0, std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// Characters this face lacks are looked up in the fallbacks, in the order they were added.
    void addFallback(std::shared_ptr<Font> fallback);
    const std::string& familyName() const;
    bool hasCodepoint(char32_t c) const;
    /// True for a bitmap-only colour face (drawn at its fixed size and scaled).
    bool isColorBitmap() const;

    Metrics metrics(int pixelSize) const;
    /// Shapes `text[begin, end)` (UTF-8) at `pixelSize`, choosing per character this face or a fallback,
    /// and appends the glyphs in visual order. Clusters are byte offsets into `text`.
    void shape(std::string_view text, std::size_t begin, std::size_t end, int pixelSize,
               std::vector<Shaped>& out);
    /// The atlas entry of a glyph of this face, rasterising it the first time.
    const Glyph& glyph(std::uint32_t glyphIndex, int pixelSize);

    const GlyphAtlas& atlas() const { return atlas_; }
    /// How many (glyph, size) pairs have been rasterised so far.
    std::size_t rasterisedCount() const { return rasterised_; }

    struct Impl;

private:
    Font();
    std::unique_ptr<Impl> impl_;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    GlyphAtlas atlas_;
    std::size_t rasterised_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

} // namespace lt
