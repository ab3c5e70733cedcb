/*
 * Checks font loading, line breaking, alignment, glyph caching, colour emoji fallback and drawing
 * against Noto fonts installed on the system. The fixture gives each test a fresh style at size
 * 40, while the fonts themselves are loaded once and shared, so atlas pages and raster counts
 * carry over from one test to the next. The layout tests call layoutText and inspect the returned
 * lines and quads directly. The last two tests also need a GL context: they pass layouts through
 * drawText into a DrawList, render it and look at the pixels or the saved image.
 */
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/GlTestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lt {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

struct Fonts {
    FontPtr regular, bold, emoji;
    // The function-local static loads the fonts on the first call and hands out the same pointers
    // from then on. A font that fails to load stays null here and is reported by the assertions in
    // SetUp or in the emoji test, which is why the fallback is only attached when both ends exist.
    static Fonts& get() {
        static Fonts f = [] {
            Fonts r;
            // The .ttc is a collection of faces, and index 2 picks the one whose family name the
            // first test expects to be "Noto Sans CJK SC".
            r.regular = Font::load(kRegular, 2);
            r.bold = Font::load(kBold, 2);
            r.emoji = Font::load(kEmoji, 0);
            if (r.regular && r.emoji) r.regular->addFallback(r.emoji);
            if (r.bold && r.emoji) r.bold->addFallback(r.emoji);
            return r;
        }();
        return f;
    }
};

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Fonts::get().regular);
        ASSERT_TRUE(Fonts::get().bold);
        style.font = Fonts::get().regular;
        style.fontSize = 40;
    }
    // byteBegin and byteEnd are byte offsets into the UTF-8 text, so the view passed here must be
    // the same text that was laid out. Newlines and hanging spaces fall outside the ranges, which
    // lets the tests compare plain strings.
    std::vector<std::string> lineTexts(std::string_view text, const TextLayoutResult& r) {
        std::vector<std::string> out;
        for (const TextLine& l : r.lines) out.emplace_back(text.substr(l.byteBegin, l.byteEnd - l.byteBegin));
        return out;
    }
    TextStyle style;
};

TEST_F(TextLayoutTest, OpensTheSimplifiedChineseFaceAndRejectsNonFonts) {
    EXPECT_EQ(Fonts::get().regular->familyName(), "Noto Sans CJK SC");
    EXPECT_TRUE(Fonts::get().regular->hasCodepoint(U'直'));
    std::string error;
    EXPECT_FALSE(Font::load("/nonexistent/font.ttf", 0, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    const auto notFont = std::filesystem::temp_directory_path() / "lt_not_a_font.ttf";
    { std::FILE* f = std::fopen(notFont.c_str(), "wb"); std::fputs("plain text", f); std::fclose(f); }
    EXPECT_FALSE(Font::load(notFont.string()));
    std::filesystem::remove(notFont);
}

TEST_F(TextLayoutTest, WrapsChineseBetweenCharactersAndLatinAtSpaces) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // CJK characters are one em (40 units) wide in this face.
    const Case cases[] = {
        {"我们一起来玩游戏吧", 130, {"我们一", "起来玩", "游戏吧"}},
        {"我们一起来玩游戏吧", 1000, {"我们一起来玩游戏吧"}},
        // Closing punctuation never starts a line; it takes the character before it along.
        {"你好，世界。", 85, {"你", "好，", "世", "界。"}},
        {"第一行\n第二行", 1000, {"第一行", "第二行"}},
        {"上\n\n下", 1000, {"上", "", "下"}},
    };
    // At 40 units a character, width 130 holds three (120) and width 85 holds two (80). In the
    // punctuation case 你好 would fit in 85, but the comma would then start the next line, so 好
    // moves down with it and the first line keeps only 你.
    for (const Case& c : cases) {
        const TextLayoutResult r = layoutText(c.text, style, {0, 0, c.width, 500});
        EXPECT_EQ(lineTexts(c.text, r), c.lines) << c.text;
        for (const TextLine& l : r.lines) EXPECT_LE(l.width, c.width + 0.01f) << c.text;
    }

    // Latin: measure the words first, then give room for exactly two of them.
    const std::string latin = "hello world again";
    // The huge width keeps the text on one line, so this is its natural width. One extra unit
    // below leaves room for rounding without letting the third word in.
    const float twoWords = layoutText("hello world", style, {0, 0, 1e6f, 500}).lines[0].width;
    const TextLayoutResult r = layoutText(latin, style, {0, 0, twoWords + 1, 500});
    EXPECT_EQ(lineTexts(latin, r), (std::vector<std::string>{"hello world", "again"}));
    EXPECT_FLOAT_EQ(r.lines[0].width, twoWords); // the trailing space hangs

    // A word wider than the line is cut between letters rather than overflowing.
    const TextLayoutResult cut = layoutText("abcdefghijklmnop", style, {0, 0, 100, 500});
    // The whole word has no space to break at, so more than two lines shows that it was cut
    // repeatedly, and the loop checks that each piece fits.
    EXPECT_GT(cut.lines.size(), 2u);
    for (const TextLine& l : cut.lines) EXPECT_LE(l.width, 100.01f);

    // Mixed: Chinese then Latin with no space breaks at the script change.
    const std::string mixed = "开始abc";
    // 开始 takes 80 of the 90 units, and the 10 left over are too few for the Latin word.
    const TextLayoutResult m = layoutText(mixed, style, {0, 0, 90, 500});
    EXPECT_EQ(lineTexts(mixed, m), (std::vector<std::string>{"开始", "abc"}));

    // With wrapping off, the nine characters (360 units) stay on one line although the rect is
    // only 130 wide.
    style.wrap = false;
    EXPECT_EQ(layoutText("我们一起来玩游戏吧", style, {0, 0, 130, 500}).lines.size(), 1u);
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlockInsideTheRect) {
    // Y points up, so the rect spans x 100 to 500 and y 200 to 500, and its top edge is 500.
    const Rect rect{100, 200, 400, 300};
    const float lineWidth = 80; // "中文" at 40
    // The descender is negative, below the baseline, so asc - desc is the full height of a line.
    const float asc = style.font->metrics(40).ascender, desc = style.font->metrics(40).descender;
    struct Case {
        HAlign h;
        VAlign v;
        float x, top;
    };
    // Each case gives the left edge and the top of the line. Centred, x is 100 + (400 - 80) / 2 =
    // 260 and the top lies half a line height above the rect's middle at 350. At the bottom, the
    // top is one line height above 200.
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 100, 500},
        {HAlign::Center, VAlign::Middle, 100 + (400 - lineWidth) / 2, 350 + (asc - desc) / 2},
        {HAlign::Right, VAlign::Bottom, 500 - lineWidth, 200 + (asc - desc)},
    };
    for (const Case& c : cases) {
        style.hAlign = c.h;
        style.vAlign = c.v;
        const TextLayoutResult r = layoutText("中文", style, rect);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_FLOAT_EQ(r.lines[0].width, lineWidth);
        EXPECT_NEAR(r.lines[0].x, c.x, 0.5f) << int(c.h);
        EXPECT_NEAR(r.lines[0].baseline, c.top - asc, 0.5f) << int(c.v);
        EXPECT_NEAR(r.bounds.x + r.bounds.width / 2, c.x + lineWidth / 2, 0.5f);
        ASSERT_EQ(r.quads.size(), 2u);
        // One unit of slack on either side allows for glyph quads that reach slightly past the
        // advance width.
        EXPECT_GE(r.quads[0].min.x, c.x - 1);
        EXPECT_LE(r.quads[1].max.x, c.x + lineWidth + 1);
    }

    // Line spacing scales the distance between baselines; each line is aligned on its own.
    style.hAlign = HAlign::Right;
    style.vAlign = VAlign::Top;
    style.lineSpacing = 1.3f;
    const TextLayoutResult two = layoutText("一\n二三", style, rect);
    ASSERT_EQ(two.lines.size(), 2u);
    // Baselines snap to whole pixels, so the spacing is exact to within one.
    EXPECT_NEAR(two.lines[0].baseline - two.lines[1].baseline, (asc - desc) * 1.3f, 1.f);
    // Both lines end at the right edge, 500: one character starts at 500 - 40 and two start at 500
    // - 80.
    EXPECT_NEAR(two.lines[0].x, 460, 0.5f);
    EXPECT_NEAR(two.lines[1].x, 420, 0.5f);
    // The block is one full line height plus one spaced step of 1.3, hence 2.3 line heights.
    EXPECT_NEAR(two.size.y, (asc - desc) * 2.3f, 0.5f);
}

TEST_F(TextLayoutTest, RasterisesEachGlyphOncePerSize) {
    Font& font = *Fonts::get().bold;
    style.font = Fonts::get().bold;
    style.fontSize = 52;
    layoutText("再来一次再来", style, {0, 0, 1000, 100});
    // The font is shared with other tests, so the count is compared with this starting value
    // rather than with a fixed number. The second string uses only characters of the first, so it
    // must add nothing.
    const std::size_t first = font.rasterisedCount();
    const std::uint64_t version = font.atlas().pages().at(0)->version();
    layoutText("来一次再", style, {0, 0, 1000, 100});
    EXPECT_EQ(font.rasterisedCount(), first);
    EXPECT_EQ(font.atlas().pages().at(0)->version(), version); // no atlas change either
    style.pixelsPerUnit = 2; // a new raster size
    layoutText("来", style, {0, 0, 1000, 100});
    EXPECT_EQ(font.rasterisedCount(), first + 1);
}

TEST_F(TextLayoutTest, EmojiComeFromTheColourFallbackAtTheRequestedSize) {
    ASSERT_TRUE(Fonts::get().emoji);
    const std::string text = "苹果🍎";
    style.color = Color::hex(0x4A3426);
    const TextLayoutResult r = layoutText(text, style, {0, 0, 1000, 100});
    ASSERT_EQ(r.quads.size(), 3u);
    const GlyphQuad& apple = r.quads[2];
    // The cluster is a byte offset: 苹 and 果 take three UTF-8 bytes each, so the emoji begins at
    // byte 6.
    EXPECT_EQ(apple.cluster, 6u);
    EXPECT_EQ(apple.texture, Fonts::get().emoji->atlas().pages().at(0));
    EXPECT_EQ(apple.color, (Rgba8{255, 255, 255, 255})); // colour glyphs are not tinted
    EXPECT_EQ(r.quads[0].color, Rgba8::from(style.color));
    // The face's 136x128 bitmaps are drawn for 109 pixels per em: scaled to the 40-unit size.
    EXPECT_NEAR(apple.max.x - apple.min.x, 40.f * 136 / 109, 1);
    // The expected size is about 49.9 by 47 units, wider than the 40-unit em because the bitmap is
    // larger than its 109-pixel em.
    EXPECT_NEAR(apple.max.y - apple.min.y, 40.f * 128 / 109, 1);
}

// Counts pixels that differ from the background.
int inkInside(const Image& img, const Rect& r, int& outside) {
    int in = 0;
    outside = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const auto p = test::pixelAt(img, x, y);
            // A pixel is background when its first three channels are all above 200, so the
            // faintest antialiased edges on white do not count as ink.
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) continue;
            // The pixel is tested by its centre, which is half a unit in from its corner.
            if (r.contains({x + 0.5f, y + 0.5f})) ++in;
            else ++outside;
        }
    return in;
}

TEST_F(TextLayoutTest, ChineseTextDrawsInsideItsLayoutRect) {
    auto& ctx = test::GlTestContext::get();
    ASSERT_TRUE(ctx.window) << ctx.error;
    style.color = Color::black();
    style.hAlign = HAlign::Center;
    style.vAlign = VAlign::Middle;
    style.fontSize = 34;
    const TextLayoutResult r = layoutText("视力训练开始啦", style, {10, 10, 150, 100});
    // Seven characters at 34 units need 238, and a width of 150 holds four (136), so the text
    // takes two lines.
    ASSERT_EQ(r.lines.size(), 2u);
    DrawList list;
    list.addView(test::pixelView(200, 120));
    drawText(list, r, Material{}, {});
    const Image img = test::renderToImage(list, 200, 120, Color::white());
    int outside = 0;
    // The bounds grow by one pixel on each side to tolerate antialiasing at the edges.
    const Rect box{r.bounds.x - 1, r.bounds.y - 1, r.bounds.width + 2, r.bounds.height + 2};
    const int inside = inkInside(img, box, outside);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextLayoutTest, CompositionScreenshot) {
    // A small screen in the app's look, saved for people to look at; the test checks it was written whole.
    auto& ctx = test::GlTestContext::get();
    ASSERT_TRUE(ctx.window) << ctx.error;
    GlRenderer& gl = *ctx.renderer;
    const int w = 540, h = 420;
    DrawList list;
    list.addView(test::pixelView(w, h));
    MeshBuilder m;
    SpriteShape panel;
    panel.rect = {24, 24, w - 48.f, h - 48.f};
    panel.color = Color::white();
    appendSprite(m, panel);
    SpriteShape button;
    button.rect = {120, 48, 300, 90};
    button.color = Color::hex(0xFF8A3D);
    appendSprite(m, button);
    list.addMesh({}, {0, 0, 0}, m);

    TextStyle title = style;
    title.font = Fonts::get().bold;
    title.fontSize = 56;
    title.color = Color::hex(0x4A3426);
    title.hAlign = HAlign::Center;
    drawText(list, layoutText("视力训练 🍎🐶", title, {24, 260, w - 48.f, 120}), {}, {0, 0, 1});
    TextStyle body = style;
    body.fontSize = 34;
    body.color = Color::hex(0x8C7463);
    body.lineSpacing = 1.3f;
    drawText(list, layoutText("今天的训练：看清楚条纹，然后点击正确的方向。", body, {48, 150, w - 96.f, 110}), {},
             {0, 0, 1});
    TextStyle label = title;
    label.fontSize = 52;
    label.color = Color::white();
    label.vAlign = VAlign::Middle;
    drawText(list, layoutText("开始", label, button.rect), {}, {0, 0, 2});

    gl.beginFrame();
    RenderTargetPtr target = gl.createRenderTarget(w, h);
    ASSERT_TRUE(target);
    // The target is set before clearing and drawing, and stays set until the screenshot has been
    // saved. It is unset before the test ends, while the target object is still alive.
    gl.setTarget(target.get());
    gl.clear(Color::hex(0xFFE3C2));
    gl.draw(list);
    // Without LT_BIN_DIR the image goes to the current directory.
    const char* dir = std::getenv("LT_BIN_DIR");
    const std::filesystem::path out = std::filesystem::path(dir ? dir : ".") / "render_composition.png";
    ASSERT_TRUE(saveScreenshot(gl, out.string()));
    gl.setTarget(nullptr);
    // Loading the file again shows that it decodes, not just that saving reported success.
    EXPECT_EQ(loadImageFile(out.string()).width, w);
}

} // namespace
} // namespace lt
