#pragma once
// Lays out UTF-8 text in a rectangle: explicit "\n" breaks, wrapping at the rectangle's width (between
// any two CJK characters, at spaces in Latin text, never before closing or after opening punctuation),
// alignment, line spacing. The result is plain glyph quads that callers may change before drawing (an
// outline effect grows them, an animation moves them), then turn into triangles with appendTextMesh.
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"

#include <string_view>
#include <vector>

namespace lt {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    FontPtr font;
    float fontSize = 44;       ///< local units
    float pixelsPerUnit = 1;   ///< target pixels per local unit: glyphs are rasterised at fontSize * this
    Color color = Color::black();
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    float lineSpacing = 1;     ///< multiple of the font's line height between baselines
    bool wrap = true;          ///< false: only "\n" breaks lines
};

struct GlyphQuad {
    Vec2 min{0}, max{0};     ///< local units, y up
    Vec2 uvMin{0}, uvMax{0}; ///< top-left and bottom-right in the atlas page
    TexturePtr texture;      ///< atlas page
    Rgba8 color;
    std::uint32_t cluster = 0; ///< byte offset of its character in the text
    std::uint32_t line = 0;
};

struct TextLine {
    std::size_t byteBegin = 0, byteEnd = 0; ///< the line's text, without the breaking "\n" or trailing spaces
    std::uint32_t firstQuad = 0, quadCount = 0;
    float x = 0;        ///< left edge of the line after alignment
    float width = 0;    ///< advance width, trailing spaces excluded
    float baseline = 0; ///< y of the baseline
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads; ///< visible glyphs only
    std::vector<TextLine> lines;
    Vec2 size{0};       ///< widest line and height of the block, local units
    Rect bounds;        ///< the block as placed in the rectangle
    float lineAdvance = 0;
};

/// Lays out `text` within `rect` (local units, y up). A missing font or an empty text gives an empty
/// result; text wider or taller than the rectangle overflows it as aligned.
TextLayoutResult layoutText(std::string_view text, const TextStyle& style, const Rect& rect);

/// Appends the quads that sample `page` (all quads when null) as triangles, positions transformed.
void appendTextMesh(MeshBuilder& out, const std::vector<GlyphQuad>& quads, const Texture* page,
                    const Mat4& transform = Mat4(1.f), float z = 0);

/// Records a layout into a draw list, one mesh per atlas page, with `base` as the material (its texture
/// replaced by each page).
void drawText(DrawList& list, const TextLayoutResult& layout, const Material& base, SortKey key,
              const Mat4& transform = Mat4(1.f));

} // namespace lt
