/*
 * Turns a string and its style into glyph meshes, one part per texture. stateChanged() compares
 * the look fields with the last snapshot, and populate() builds the parts. populate() has its own
 * cached layout, redone only when something that moves or reshapes glyphs differs, then drops
 * lines that do not fit and colours the quads. preferredSize() lays the text out separately and
 * leaves that cache alone.
 */
#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace lt {
namespace {
// Laid out in this colour so that colour glyphs (drawn white) can be told from tinted ones afterwards.
constexpr Color kSentinel{0, 0, 0, 1};
} // namespace

void Text::describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text).field("fontSize", &Text::fontSize).field("bold", &Text::bold);
    t.field("alignment", &Text::alignment).field("horizontalOverflow", &Text::horizontalOverflow);
    t.field("verticalOverflow", &Text::verticalOverflow).field("lineSpacing", &Text::lineSpacing);
}

TextStyle Text::style(float ppu) const {
    TextStyle s;
    if (UiSystem* u = ui()) s.font = u->fonts().font(bold);
    s.fontSize = fontSize;
    s.pixelsPerUnit = ppu;
    s.color = kSentinel;
    const Vec2 f = anchorFraction(alignment);
    // Quarter thresholds separate the three anchor positions: a fraction of 0 gives Left, 0.5
    // Center and 1 Right. Vertically 1 is the top.
    s.hAlign = f.x < 0.25f ? HAlign::Left : f.x > 0.75f ? HAlign::Right : HAlign::Center;
    s.vAlign = f.y > 0.75f ? VAlign::Top : f.y < 0.25f ? VAlign::Bottom : VAlign::Middle;
    s.lineSpacing = lineSpacing;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    return s;
}

bool Text::same(const Key& k) const {
    return k.text == text && k.fontSize == fontSize && k.lineSpacing == lineSpacing && k.bold == bold &&
           k.alignment == alignment && k.h == horizontalOverflow && k.v == verticalOverflow && k.color == color;
}

bool Text::stateChanged() {
    if (hasKey_ && same(key_)) return false;
    // The 0 is the pixel scale, which same() leaves out: a new scale is noticed in populate()
    // through layoutKey_.
    key_ = {text, fontSize, lineSpacing, 0, bold, alignment, horizontalOverflow, verticalOverflow, color};
    hasKey_ = true;
    return true;
}

void Text::populate(std::vector<MeshPart>& parts, std::size_t& used, const Rect& rect, const GraphicEnv& env) {
    used = 0;
    lastPpu_ = env.pixelsPerUnit;
    // The colour stays at its default in this key, so changing only the colour compares equal and
    // keeps the layout.
    const Key lk{text, fontSize, lineSpacing, env.pixelsPerUnit, bold, alignment, horizontalOverflow, verticalOverflow, {}};
    if (!hasLayout_ || !(lk == layoutKey_) || !(rect == layoutRect_)) {
        // Only these change the glyphs; a colour change re-colours the cached layout below.
        layout_ = layoutText(text, style(env.pixelsPerUnit), rect);
        layoutKey_ = lk;
        layoutRect_ = rect;
        hasLayout_ = true;
    }
    // Lines that do not fit the rectangle's height are dropped when truncating (the first always stays).
    std::uint32_t lineLimit = ~0u;
    if (verticalOverflow == VerticalWrapMode::Truncate && layout_.lines.size() > 1) {
        // Taking the advances between lines off the total height leaves one line's height: 3
        // lines, 144 high with an advance of 50, give 144 - 100 = 44.
        const float lineHeight = layout_.size.y - float(layout_.lines.size() - 1) * layout_.lineAdvance;
        const float top = layout_.bounds.y + layout_.bounds.height;
        lineLimit = 1;
        while (lineLimit < layout_.lines.size() &&
               top - lineHeight - float(lineLimit) * layout_.lineAdvance >= rect.y - 0.5f)
            ++lineLimit;
    }
    const Rgba8 tint = Rgba8::from(color);
    for (const GlyphQuad& q : layout_.quads) {
        if (q.line >= lineLimit) continue;
        // Only the first `used` parts belong to this build. Later entries are leftovers, cleared
        // when a new texture claims them.
        std::size_t p = 0;
        while (p < used && parts[p].texture != q.texture) ++p;
        if (p == used) {
            if (parts.size() <= used) parts.emplace_back();
            parts[used].texture = q.texture;
            parts[used].local.clear();
            ++used;
        }
        // Works because the layout colour is black: with the real colour, white text would pass
        // for colour glyphs and lose its tint.
        const bool colourGlyph = q.color.r == 255 && q.color.g == 255 && q.color.b == 255;
        const Rgba8 c = colourGlyph ? Rgba8{255, 255, 255, tint.a} : tint;
        auto v = [&](float x, float y, float u, float vv) {
            Vertex r;
            r.position = {x, y, 0};
            r.uv = {u, vv};
            r.color = c;
            return r;
        };
        // The lower edge (min.y) takes uvMax.y, since v runs against y.
        parts[p].local.quad(v(q.min.x, q.min.y, q.uvMin.x, q.uvMax.y), v(q.max.x, q.min.y, q.uvMax.x, q.uvMax.y),
                            v(q.max.x, q.max.y, q.uvMax.x, q.uvMin.y), v(q.min.x, q.max.y, q.uvMin.x, q.uvMin.y));
    }
}

Vec2 Text::preferredSize() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->laidOutRect() : Rect{};
    // Uses the scale of the last populate(), or 1 before the first one.
    TextStyle s = style(lastPpu_);
    s.wrap = false;
    const TextLayoutResult wide = layoutText(text, s, {0, 0, 1e6f, 1e6f});
    float height = wide.size.y;
    // Only the height comes from the wrapped pass: text 300 wide in a 200 wide rectangle still
    // reports width 300, with the height of its wrapped lines.
    if (horizontalOverflow == HorizontalWrapMode::Wrap && r.width > 0 && wide.size.x > r.width) {
        s.wrap = true;
        height = layoutText(text, s, {0, 0, r.width, 1e6f}).size.y;
    }
    return {wide.size.x, height};
}

} // namespace lt
