#include "tools/content/draw/Compose.h"
#include "tools/content/draw/Palette.h"
#include "tools/content/draw/ScreenPictures.h"
#include "tools/content/draw/TextRaster.h"
#include "tools/content/draw/UiPictures.h"
#include "tools/content/UiSpriteSet.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <filesystem>

namespace lt::content {
namespace {

using Px = std::array<int, 4>;

Px px(const Image& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Adding 0.5 before the cut to int rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. This
// holds for channels from 0 to 1.
Px bytesOf(const Color& c) {
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f), int(c.a * 255 + 0.5f)};
}

// A nine-slice sprite stretches its middle: every row of the middle band must be one flat colour, or the
// stretch smears a gradient or a corner into the widget.
void expectFlatMiddle(const Image& image, int left, int right, int top, int bottom) {
    // The first pass ties each pixel to the left end of its row, the second to the top of its
    // column. Together they force the whole middle to a single colour.
    for (int y = top; y < image.height - bottom; ++y)
        for (int x = left; x < image.width - right; ++x) ASSERT_EQ(px(image, x, y), px(image, left, y)) << x << "," << y;
    for (int x = left; x < image.width - right; ++x)
        for (int y = top; y < image.height - bottom; ++y) ASSERT_EQ(px(image, x, y), px(image, x, top)) << x << "," << y;
}

TEST(UiPictures, ButtonsAndPanelsSliceCleanly) {
    const Image button = drawButton(palette::kOrange);
    EXPECT_EQ(px(button, kButtonSize / 2, kButtonSize / 2), bytesOf(palette::kOrange));
    EXPECT_EQ(px(button, 0, 0)[3], 0) << "rounded corners are clear";
    EXPECT_EQ(px(button, kButtonSize / 2, kButtonSize - 3), bytesOf(palette::darker(palette::kOrange, 0.14f)));
    expectFlatMiddle(button, kButtonRadius, kButtonRadius, kButtonRadius, kButtonRadius + kButtonLip);

    const Image panel = drawPanel();
    EXPECT_EQ(px(panel, kPanelSize / 2, kPanelSize / 2), bytesOf(palette::kPanel));
    EXPECT_EQ(px(panel, kPanelSize / 2, kPanelSize / 2)[3], 255) << "text under a modal card must not ghost through";
    // The shadow falls below the face, faint, and fades out before the edge of the picture.
    const Px below = px(panel, kPanelSize / 2, kPanelSize - kPanelMargin + 6);
    const Px above = px(panel, kPanelSize / 2, kPanelMargin - 6);
    EXPECT_GT(below[3], above[3]);
    EXPECT_LE(below[3], 31);
    EXPECT_EQ(px(panel, kPanelSize / 2, kPanelSize - 1)[3], 0);
    const int inset = kPanelMargin + kPanelRadius;
    expectFlatMiddle(panel, inset, inset, inset, inset);

    expectFlatMiddle(drawInputField(), kFieldRadius, kFieldRadius, kFieldRadius, kFieldRadius);
}

TEST(UiPictures, EverySlicedSpriteHasAFlatMiddleInsideItsBorder) {
    // The borders written to the side file must cover every corner and edge effect of their picture.
    int sliced = 0;
    for (const UiSprite& s : drawUiSprites(nullptr)) {
        SCOPED_TRACE(s.name);
        const auto [left, bottom, right, top] = s.border;
        if (left + bottom + right + top == 0) continue;
        ++sliced;
        ASSERT_LE(left + right, s.image.width);
        ASSERT_LE(top + bottom, s.image.height);
        expectFlatMiddle(s.image, left, right, top, bottom);
    }
    EXPECT_GE(sliced, 10) << "buttons, panel, field, cards, band, chip and the outlined button are sliced";
}

TEST(UiPictures, ScreenCardsAreFlatAndSliceCleanly) {
    struct Case {
        Image image;
        Color colour;
        int inset; // the nine-slice border the sprite set gives it
    };
    const Case cases[] = {
        {drawFlatCard(kCardWidth, kCardHeight, kCardRadius, palette::kSkyBlue), palette::kSkyBlue, kCardRadius + 8},
        {drawFlatCard(kSheetWidth, kSheetHeight, kSheetRadius, palette::kPanel), palette::kPanel, kSheetRadius + 8},
        {drawOutlineButton(), palette::kWhite, kOutlineButtonRadius + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image.width);
        EXPECT_EQ(px(c.image, c.image.width / 2, c.image.height / 2), bytesOf(c.colour));
        EXPECT_EQ(px(c.image, 0, 0)[3], 0) << "rounded corners are clear";
        EXPECT_EQ(px(c.image, c.image.width - 1, c.image.height - 1)[3], 0);
        expectFlatMiddle(c.image, c.inset, c.inset, c.inset, c.inset);
    }
    // A pill stretches only sideways: between its round ends every row is one colour.
    const Image chip = drawFlatCard(kChipWidth, kChipHeight, kChipHeight / 2, palette::kCreamBottom);
    EXPECT_EQ(px(chip, kChipWidth / 2, kChipHeight / 2), bytesOf(palette::kCreamBottom));
    EXPECT_EQ(px(chip, 2, 2)[3], 0);
    for (int y = 0; y < kChipHeight; ++y)
        for (int x = kChipHeight / 2 + 2; x < kChipWidth - kChipHeight / 2 - 2; ++x)
            ASSERT_EQ(px(chip, x, y), px(chip, kChipHeight / 2 + 2, y)) << x << "," << y;
    // The outlined button's rim is the primary orange, its face white right inside it.
    const Image outline = drawOutlineButton();
    EXPECT_EQ(px(outline, kOutlineButtonWidth / 2, 2), bytesOf(palette::kOrange));
    EXPECT_EQ(px(outline, kOutlineButtonWidth / 2, kOutlineWidth + 2), bytesOf(palette::kWhite));
}

TEST(UiPictures, RingsAndHeadsAreRoundOnAClearGround) {
    const Image ring = drawRing();
    EXPECT_EQ(px(ring, kRingSize / 2, kRingSize / 2)[3], 0) << "a ring is open in the middle";
    EXPECT_EQ(px(ring, kRingSize / 2, 2 + kRingWidth / 2), bytesOf(palette::kOrange));
    const Image badge = drawRoundBadge();
    EXPECT_EQ(px(badge, kBadgeSize / 2, kBadgeSize / 2), bytesOf(palette::kWhite));
    EXPECT_EQ(px(badge, kBadgeSize / 2, 4), bytesOf(palette::kOrange));

    // A face: mostly its colour, dark eyes on it, clear outside the disc; the same drawing at any size.
    const Image head = drawHead(palette::kLeafGreen);
    ASSERT_EQ(head.width, kHeadSize);
    EXPECT_EQ(px(head, 0, 0)[3], 0);
    EXPECT_EQ(px(head, kHeadSize / 2, 40), bytesOf(palette::kLeafGreen));
    EXPECT_EQ(px(head, 92, 108), bytesOf(palette::kDeepBrown)) << "left eye";
    EXPECT_EQ(px(head, 164, 108), bytesOf(palette::kDeepBrown)) << "right eye";
    const Image small = drawHead(palette::kLeafGreen, 128);
    EXPECT_EQ(px(small, 46, 54), bytesOf(palette::kDeepBrown));
    EXPECT_EQ(drawHead(palette::kLeafGreen).pixels, head.pixels) << "drawn deterministically";
}

TEST(UiPictures, IconsAreRoundWithAWhiteGlyph) {
    for (IconGlyph glyph : {IconGlyph::Back, IconGlyph::Close, IconGlyph::MusicOn, IconGlyph::MusicOff,
                            IconGlyph::Settings}) {
        const Image icon = drawIconButton(glyph, palette::kOrange);
        EXPECT_EQ(px(icon, 0, 0)[3], 0);
        EXPECT_EQ(px(icon, kIconSize - 1, kIconSize - 1)[3], 0);
        // Exact matches only, so antialiased edge pixels count for neither side. The minimum
        // proves a glyph was drawn, and the face must still outweigh it.
        int white = 0, face = 0;
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x) {
                white += px(icon, x, y) == Px{255, 255, 255, 255};
                face += px(icon, x, y) == bytesOf(palette::kOrange);
            }
        EXPECT_GT(white, 800) << static_cast<int>(glyph);
        EXPECT_GT(face, white) << static_cast<int>(glyph);
    }
}

TEST(UiPictures, BackgroundGradientAveragesToItsEnds) {
    const Image bg = drawBackground(64, 512);
    // Dithering varies single pixels by one level; a 4 x 4 block averages to the true colour.
    const auto blockMean = [&](int y0, int channel) {
        int sum = 0;
        for (int y = y0; y < y0 + 4; ++y)
            for (int x = 0; x < 4; ++x) sum += px(bg, x, y)[channel];
        return sum / 16.0;
    };
    // A straight blend from 229 to 194 over 511 steps has lost only about 0.1 in the first four
    // rows, well within the tolerance of 0.6.
    EXPECT_NEAR(blockMean(0, 2), 0xE5, 0.6);
    EXPECT_NEAR(blockMean(508, 2), 0xC2 + (0xE5 - 0xC2) * 2.5 / 511, 0.6);
    EXPECT_GT(blockMean(0, 1), blockMean(508, 1));
}

// Pictures come from recipes: a picture file committed under content/ is art nobody can redraw, and a
// package's copy of a shared interface sprite overrides the shared one (an old see-through panel came back
// that way).
TEST(UiPictures, NoPictureFilesAreCommittedUnderContent) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(test::sourceDir()) / "content")) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(ext != ".png" && ext != ".jpg" && ext != ".jpeg" && ext != ".gif") << entry.path();
    }
}

TEST(TextRaster, DrawsChineseAndLatinWithTheCjkFont) {
    // Needs this font file on the machine; without it the test stops at the next line.
    TextRaster font("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2);
    ASSERT_TRUE(font.ok()) << font.error();
    const Image latin = font.render("Lumitrek", 80, palette::kDeepBrown);
    const Image chinese = font.render("视觉训练", 80, palette::kDeepBrown);
    ASSERT_FALSE(latin.empty());
    ASSERT_FALSE(chinese.empty());
    // Full-width characters at size 80 advance by about 80 pixels each. Asking for 70 leaves room
    // for the blank edges.
    EXPECT_GT(chinese.width, 4 * 70) << "four full-width characters";
    int ink = 0;
    for (int y = 0; y < chinese.height; ++y)
        for (int x = 0; x < chinese.width; ++x) ink += px(chinese, x, y)[3] == 255;
    EXPECT_GT(ink, 2000);
    EXPECT_TRUE(font.render("", 80, palette::kDeepBrown).empty());

    // A font that cannot be opened is reported through ok(), and rendering with it gives an empty
    // image.
    TextRaster missing("/nonexistent.ttc", 0);
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.render("x", 20, palette::kDeepBrown).empty());
    // The byte 0xFF cannot occur in UTF-8; it is dropped and decoding goes on with the next one.
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(decodeUtf8("视a\xff" "b"), (std::u32string{U'视', U'a', U'b'}));
}

} // namespace
} // namespace lt::content
