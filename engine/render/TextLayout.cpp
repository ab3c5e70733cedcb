/*
 * Turns a string into positioned glyph quads in two passes, then into triangles. The first pass
 * splits the text at line feeds, shapes each paragraph and fills lines greedily; the second aligns
 * those lines and places their glyphs, since the vertical start depends on how many lines came
 * out. Glyph metrics and advances are in raster pixels and are scaled to local units on the way.
 * The quads keep their atlas page, which the drawing functions use to build one mesh per page.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace lt {
namespace {

// Decodes the UTF-8 character that starts at byte i, which must lie inside s. The lead byte gives
// the length; a byte that cannot lead, or a sequence running past the end, yields U+FFFD. For
// example E4 B8 AD keeps 4 from the lead, then becomes 0x138 and finally 0x4E2D.
char32_t decodeAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return c;
    const int len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0xFFFD;
    char32_t cp = len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Includes the ideographic space U+3000. The no-break space U+00A0 is not listed, so it neither
// opens a break nor gets trimmed at a line end.
bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Characters that break like ideographs: a line may end after or start before any of them.
bool isWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Consulted only for breaks next to a wide character; a break after a space, or a forced cut
// inside a long word, ignores this list and the one below.
bool noBreakBefore(char32_t c) {
    constexpr std::u32string_view closing = U"，。、！？；：）》」』】〕〉”’…—·,.!?;:)]}%";
    return closing.find(c) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t c) {
    constexpr std::u32string_view opening = U"（《「『【〔〈“‘([{";
    return opening.find(c) != std::u32string_view::npos;
}

// One shaped glyph with what line breaking needs to know about the character it starts.
struct Item {
    Font::Shaped g;
    char32_t ch = 0;         // character at the glyph's cluster
    bool clusterStart = true; // first glyph of its cluster: a break may fall before it
};

} // namespace

// Works in local units with y up. An early return leaves the result empty, including lineAdvance;
// past that point at least one line exists, even if it holds no glyphs.
TextLayoutResult layoutText(std::string_view text, const TextStyle& style, const Rect& rect) {
    TextLayoutResult r;
    if (!style.font || text.empty() || style.fontSize <= 0) return r;
    Font& font = *style.font;
    const int px = std::clamp(int(std::lround(style.fontSize * std::max(style.pixelsPerUnit, 1e-3f))), 1, 1024);
    // Derived from the rounded px, not from pixelsPerUnit, so the text keeps its requested size.
    // With fontSize 10 and pixelsPerUnit 1.25, px rounds 12.5 up to 13 and s is 10/13.
    const float s = style.fontSize / float(px); // local units per raster pixel
    const Font::Metrics fm = font.metrics(px);
    const float lineHeight = fm.lineHeight * s;
    r.lineAdvance = lineHeight * style.lineSpacing;
    const float maxWidth = style.wrap ? rect.width : INFINITY;
    const Rgba8 tint = Rgba8::from(style.color);
    // Coloured glyphs keep their own colours, so they take only the alpha of the style's colour.
    const Rgba8 colourTint{255, 255, 255, tint.a};

    // A line after breaking but before placement. Its items still include trailing spaces, while
    // width leaves them out so that alignment ignores them.
    struct PendingLine {
        std::size_t byteBegin, byteEnd;
        std::vector<Item> items;
        float width;
    };
    std::vector<PendingLine> lines;
    std::vector<Font::Shaped> shaped;
    std::vector<Item> items;

    std::size_t paraStart = 0;
    // The test is <= so that text ending in a line feed gets a final empty line: "a\n" has size 2,
    // and the second round starts at 2 and adds a line without items.
    while (paraStart <= text.size()) {
        std::size_t paraEnd = text.find('\n', paraStart);
        if (paraEnd == std::string_view::npos) paraEnd = text.size();
        std::size_t contentEnd = paraEnd;
        // Drops the carriage return of a CRLF pair from shaping; paraEnd still points at the line
        // feed, so the next paragraph starts in the right place.
        if (contentEnd > paraStart && text[contentEnd - 1] == '\r') --contentEnd;

        shaped.clear();
        font.shape(text, paraStart, contentEnd, px, shaped);
        items.clear();
        for (std::size_t k = 0; k < shaped.size(); ++k) {
            Item it;
            it.g = shaped[k];
            it.ch = decodeAt(text, shaped[k].cluster);
            // Several glyphs can share one cluster, such as a base letter and its mark. Only the
            // first may begin a line, which keeps the character whole.
            it.clusterStart = k == 0 || shaped[k - 1].cluster != shaped[k].cluster;
            items.push_back(it);
        }

        // Greedy filling. `breakAt` is the last index where a new line may start.
        std::size_t lineStart = 0;
        // Each round emits one line. An empty paragraph passes through once and still adds a line,
        // so blank lines take up height.
        while (true) {
            float width = 0;
            std::size_t breakAt = 0;
            std::size_t k = lineStart;
            for (; k < items.size(); ++k) {
                const Item& it = items[k];
                if (k > lineStart && it.clusterStart) {
                    const char32_t prev = items[k - 1].ch;
                    const bool opportunity = (isSpace(prev) && !isSpace(it.ch)) ||
                                             ((isWide(prev) || isWide(it.ch)) && !isSpace(it.ch) &&
                                              !noBreakBefore(it.ch) && !noBreakAfter(prev));
                    if (opportunity) breakAt = k;
                }
                const float adv = it.g.advance * s;
                // The k > lineStart test puts at least one glyph on every line, so the loop
                // advances even when the rectangle has no width. Spaces never overflow, and the
                // small tolerance absorbs rounding in the summed advances.
                if (k > lineStart && !isSpace(it.ch) && width + adv > maxWidth + 1e-3f) {
                    if (breakAt <= lineStart) { // one word longer than the line: cut it at a character
                        breakAt = k;
                        while (breakAt > lineStart + 1 && !items[breakAt].clusterStart) --breakAt;
                    }
                    break;
                }
                width += adv;
            }
            // If the scan ran out of items the rest fits; otherwise the line ends at the last
            // opportunity, and the glyphs between it and k are measured again on the next line.
            const std::size_t end = k >= items.size() ? items.size() : breakAt;
            PendingLine line;
            line.items.assign(items.begin() + long(lineStart), items.begin() + long(end));
            // Spaces at the end of a wrapped line hang outside it.
            std::size_t visibleEnd = line.items.size();
            while (visibleEnd > 0 && isSpace(line.items[visibleEnd - 1].ch)) --visibleEnd;
            line.width = 0;
            for (std::size_t q = 0; q < visibleEnd; ++q) line.width += line.items[q].g.advance * s;
            line.byteBegin = lineStart < items.size() ? items[lineStart].g.cluster : paraStart;
            line.byteEnd = visibleEnd > 0 ? (end < items.size() ? items[end].g.cluster : contentEnd) : line.byteBegin;
            // With trailing spaces the text ends at the first of them: "ab cd" broken before "c"
            // gives the range 0 to 2, not 0 to 3.
            if (visibleEnd > 0 && visibleEnd < line.items.size()) line.byteEnd = line.items[visibleEnd].g.cluster;
            lines.push_back(std::move(line));
            if (end >= items.size()) break;
            lineStart = end;
            while (lineStart < items.size() && isSpace(items[lineStart].ch)) ++lineStart; // no leading spaces
            if (lineStart >= items.size()) break;
        }
        if (paraEnd >= text.size()) break;
        paraStart = paraEnd + 1;
    }

    // Vertical placement: the block runs from the first line's ascender to the last line's descender.
    const auto n = lines.size();
    // The first line counts its full height and each further one an advance: height 50 with
    // spacing 1.2 and three lines gives 50 + 2 * 60 = 170.
    const float blockHeight = lineHeight + float(n - 1) * r.lineAdvance;
    float top = rect.y + rect.height;
    if (style.vAlign == VAlign::Middle) top = rect.y + (rect.height + blockHeight) * 0.5f;
    else if (style.vAlign == VAlign::Bottom) top = rect.y + blockHeight;
    // Snap to the raster grid so glyph bitmaps land on whole pixels.
    auto snap = [s](float v) { return std::round(v / s) * s; };
    float maxLineWidth = 0;
    for (std::size_t li = 0; li < n; ++li) {
        PendingLine& pl = lines[li];
        TextLine tl;
        tl.byteBegin = pl.byteBegin;
        tl.byteEnd = pl.byteEnd;
        tl.width = pl.width;
        tl.baseline = snap(top - fm.ascender * s - float(li) * r.lineAdvance);
        float x = rect.x;
        if (style.hAlign == HAlign::Center) x = rect.x + (rect.width - pl.width) * 0.5f;
        else if (style.hAlign == HAlign::Right) x = rect.x + rect.width - pl.width;
        tl.x = snap(x);
        tl.firstQuad = static_cast<std::uint32_t>(r.quads.size());
        float pen = 0; // raster pixels from the line start
        for (const Item& it : pl.items) {
            const Font::Glyph& g = it.g.font->glyph(it.g.glyph, px);
            if (g.visible) {
                GlyphQuad q;
                // The pen keeps its fractions and only the bitmap position is rounded, so errors
                // don't add up: with advances of 10.4 the third glyph lands at 21, not 20.
                const float gx = std::round(pen + it.g.xOffset + g.left);
                const float gy = std::round(it.g.yOffset + g.top);
                q.min = {tl.x + gx * s, tl.baseline + (gy - g.height) * s};
                q.max = {tl.x + (gx + g.width) * s, tl.baseline + gy * s};
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.texture = it.g.font->atlas().pages()[g.page];
                q.color = g.colored ? colourTint : tint;
                q.cluster = it.g.cluster;
                q.line = static_cast<std::uint32_t>(li);
                r.quads.push_back(std::move(q));
            }
            // Advances for invisible glyphs too, otherwise spaces would collapse.
            pen += it.g.advance;
        }
        tl.quadCount = static_cast<std::uint32_t>(r.quads.size()) - tl.firstQuad;
        maxLineWidth = std::max(maxLineWidth, pl.width);
        r.lines.push_back(tl);
    }
    r.size = {maxLineWidth, blockHeight};
    // Starts inverted, at the right and left edges, so that the lines themselves pull the bounds
    // to their placed positions.
    float minX = rect.x + rect.width, maxX = rect.x;
    for (const TextLine& l : r.lines) {
        minX = std::min(minX, l.x);
        maxX = std::max(maxX, l.x + l.width);
    }
    if (maxX < minX) minX = maxX = rect.x;
    r.bounds = {minX, top - blockHeight, maxX - minX, blockHeight};
    return r;
}

void appendTextMesh(MeshBuilder& out, const std::vector<GlyphQuad>& quads, const Texture* page, const Mat4& m,
                    float z) {
    for (const GlyphQuad& q : quads) {
        if (page && q.texture.get() != page) continue;
        auto v = [&](float x, float y, float u, float vv) {
            Vertex r;
            r.position = Vec3(m * Vec4(x, y, z, 1.f));
            r.uv = {u, vv};
            r.color = q.color;
            return r;
        };
        // Corners run counter-clockwise from the bottom left. The v values are swapped because y
        // grows upwards while uvMin is the top of the glyph's picture.
        out.quad(v(q.min.x, q.min.y, q.uvMin.x, q.uvMax.y), v(q.max.x, q.min.y, q.uvMax.x, q.uvMax.y),
                 v(q.max.x, q.max.y, q.uvMax.x, q.uvMin.y), v(q.min.x, q.max.y, q.uvMin.x, q.uvMin.y));
    }
}

void drawText(DrawList& list, const TextLayoutResult& layout, const Material& base, SortKey key, const Mat4& m) {
    // Almost always one page; more only after an atlas page filled up.
    std::vector<const Texture*> pages;
    for (const GlyphQuad& q : layout.quads)
        if (std::find(pages.begin(), pages.end(), q.texture.get()) == pages.end()) pages.push_back(q.texture.get());
    MeshBuilder mesh;
    Material mat = base;
    for (const Texture* page : pages) {
        mesh.clear();
        appendTextMesh(mesh, layout.quads, page, m);
        // The page list holds raw pointers, so the material's texture handle is taken from the
        // first quad that uses the page.
        for (const GlyphQuad& q : layout.quads)
            if (q.texture.get() == page) {
                mat.texture = q.texture;
                break;
            }
        list.addMesh(mat, key, mesh);
    }
}

} // namespace lt
