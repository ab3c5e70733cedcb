/*
 * Decodes small GIFs that test::writeGif makes in memory and compares the composed pictures pixel
 * by pixel. A layout holds the screen size, an optional global palette and the images;
 * decodeLayout writes it to bytes and decodes them. Most images are filled with one palette index,
 * so the colour of a pixel tells which image drew it last. Broken or oversized input must give no
 * frames and a reason. The last test holds GifStream, which composes frames on request, against
 * the whole decode.
 */
#include "engine/media/GifDecoder.h"
#include "engine/media/GifStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/engine/media/GifWriter.h"

namespace lt {
namespace {

using test::ImageLayout;
using test::GifLayout;
using test::Rgb;
using Px = std::array<std::uint8_t, 4>;

// The fourth number is alpha: 0 is a screen pixel that nothing has drawn on, 255 is opaque.
constexpr Px kClear{0, 0, 0, 0};
constexpr Px kRed{255, 0, 0, 255};
constexpr Px kGreen{0, 255, 0, 255};
constexpr Px kBlue{0, 0, 255, 255};
constexpr Px kWhite{255, 255, 255, 255};

// Index 0 red, 1 green, 2 blue, 3 white.
const std::vector<Rgb> kPalette{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

Px pixel(const Image& im, int x, int y) {
    const std::uint8_t* p = im.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Makes an image whose pixels all have one palette index. Indices are stored row by row, so pixel
// (x, y) of the image is at y * w + x, and tests overwrite them where they need a pattern. Delay,
// disposal, transparency and local palette keep the layout's defaults.
ImageLayout solid(int left, int top, int w, int h, std::uint8_t index) {
    ImageLayout s;
    s.left = left;
    s.top = top;
    s.width = w;
    s.height = h;
    s.indices.assign(static_cast<std::size_t>(w * h), index);
    return s;
}

GifAnimation decodeLayout(const GifLayout& layout) {
    const auto bytes = test::writeGif(layout);
    return GifDecoder().decode(bytes.data(), bytes.size());
}

TEST(GifDecoder, ComposesFramesAtTheirOffsetsOnATransparentScreenWithDelays) {
    GifLayout layout{4, 3, kPalette, {}};
    auto first = solid(1, 1, 2, 1, 0);
    // The image sits at (1,1), so its two pixels land on (1,1) as red and (2,1) as blue.
    first.indices = {0, 2};
    first.delayCs = 7;
    layout.images = {first, solid(0, 0, 1, 1, 1)};
    layout.images[1].delayCs = 0;

    const GifAnimation gif = decodeLayout(layout);
    ASSERT_TRUE(gif.ok()) << gif.error;
    ASSERT_EQ(gif.frames.size(), 2u);
    EXPECT_EQ(gif.width, 4);
    EXPECT_EQ(gif.height, 3);
    // GIF delays count hundredths of a second, so 7 becomes 70 ms. A delay of 0 is handed on as 0
    // and not raised to some minimum.
    EXPECT_EQ(gif.frames[0].delayMs, 70);
    EXPECT_EQ(gif.frames[1].delayMs, 0);
    // Frames are whole screens, not the rectangles stored in the file: the second image is 1x1,
    // yet its frame is 4x3.
    for (const GifFrame& f : gif.frames) {
        EXPECT_EQ(f.image.width, 4);
        EXPECT_EQ(f.image.height, 3);
    }
    const Image& a = gif.frames[0].image;
    EXPECT_EQ(pixel(a, 1, 1), kRed);
    EXPECT_EQ(pixel(a, 2, 1), kBlue);
    for (auto [x, y] : {std::pair{0, 0}, {0, 1}, {3, 1}, {1, 0}, {2, 2}}) EXPECT_EQ(pixel(a, x, y), kClear);
    // The second frame draws over what the first left (no disposal given means keep).
    const Image& b = gif.frames[1].image;
    EXPECT_EQ(pixel(b, 0, 0), kGreen);
    EXPECT_EQ(pixel(b, 1, 1), kRed);
    EXPECT_EQ(pixel(b, 2, 1), kBlue);
}

struct DisposalCase {
    const char* name;
    int disposal;
    Px underAfter; // what (1,1) holds in the frame after the disposed one
};

class GifDisposal : public testing::TestWithParam<DisposalCase> {};

// A full red frame, then a blue 2x2 at (1,1) with the disposal under test, then a 1-pixel frame at (3,3).
TEST_P(GifDisposal, AppliesAfterTheFrameIsShown) {
    // The last image covers just (3,3), outside the 2x2 square, so what (1,1) and (2,2) hold in
    // the last frame comes from the disposal alone.
    GifLayout layout{4, 4, kPalette, {solid(0, 0, 4, 4, 0), solid(1, 1, 2, 2, 2), solid(3, 3, 1, 1, 3)}};
    layout.images[1].disposal = GetParam().disposal;

    const GifAnimation gif = decodeLayout(layout);
    ASSERT_TRUE(gif.ok()) << gif.error;
    ASSERT_EQ(gif.frames.size(), 3u);
    // Disposal happens after the frame is shown, so the frame itself is blue with each of the four
    // methods.
    EXPECT_EQ(pixel(gif.frames[1].image, 1, 1), kBlue);
    EXPECT_EQ(pixel(gif.frames[1].image, 2, 2), kBlue);
    const Image& after = gif.frames[2].image;
    EXPECT_EQ(pixel(after, 1, 1), GetParam().underAfter);
    EXPECT_EQ(pixel(after, 2, 2), GetParam().underAfter);
    EXPECT_EQ(pixel(after, 0, 0), kRed);  // outside the disposed rectangle nothing changes
    EXPECT_EQ(pixel(after, 3, 1), kRed);
    EXPECT_EQ(pixel(after, 3, 3), kWhite);
}

// Unspecified and keep leave the blue square. Background clears it to transparent and not to a
// palette colour. Previous brings back the red of the first frame.
INSTANTIATE_TEST_SUITE_P(Methods, GifDisposal,
                         testing::Values(DisposalCase{"Unspecified", DISPOSAL_UNSPECIFIED, kBlue},
                                         DisposalCase{"Keep", DISPOSE_DO_NOT, kBlue},
                                         DisposalCase{"Background", DISPOSE_BACKGROUND, kClear},
                                         DisposalCase{"Previous", DISPOSE_PREVIOUS, kRed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GifDecoder, RestorePreviousOnTheFirstFrameAndInSuccessionGoesBackToTheLastKeptState) {
    // Frame 0 (previous) must leave the empty screen, seen at (2,0) which frame 1 leaves alone; frames 2 and 3
    // (previous) both return to frame 1's red.
    GifLayout layout{3, 1, kPalette,
                 {solid(0, 0, 3, 1, 3), solid(0, 0, 2, 1, 0), solid(0, 0, 1, 1, 1), solid(1, 0, 1, 1, 2),
                  solid(2, 0, 1, 1, 3)}};
    layout.images[0].disposal = DISPOSE_PREVIOUS;
    layout.images[2].disposal = DISPOSE_PREVIOUS;
    layout.images[3].disposal = DISPOSE_PREVIOUS;

    const GifAnimation gif = decodeLayout(layout);
    ASSERT_TRUE(gif.ok()) << gif.error;
    ASSERT_EQ(gif.frames.size(), 5u);
    EXPECT_EQ(pixel(gif.frames[0].image, 2, 0), kWhite);
    // Frame 1 covers x = 0 and 1, so x = 2 shows the screen as it was before frame 0 painted it
    // white.
    EXPECT_EQ(pixel(gif.frames[1].image, 2, 0), kClear);
    EXPECT_EQ(pixel(gif.frames[2].image, 0, 0), kGreen);
    // Frame 2's green at x = 0 has been undone by now, so frame 1's red shows beside the blue that
    // frame 3 draws at x = 1.
    EXPECT_EQ(pixel(gif.frames[3].image, 0, 0), kRed);
    EXPECT_EQ(pixel(gif.frames[3].image, 1, 0), kBlue);
    EXPECT_EQ(pixel(gif.frames[4].image, 0, 0), kRed);
    // Frame 3's blue is undone in its turn. Going back to the picture just before, when that was
    // itself to be undone, would leave a wrong colour here.
    EXPECT_EQ(pixel(gif.frames[4].image, 1, 0), kRed);
    EXPECT_EQ(pixel(gif.frames[4].image, 2, 0), kWhite);
}

TEST(GifDecoder, TransparentIndexShowsWhatIsUnderneath) {
    GifLayout layout{2, 2, kPalette, {solid(0, 0, 2, 2, 0), solid(0, 0, 2, 2, 0)}};
    // Row by row this is red, clear / clear, red: index 3 would be white, but it is the
    // transparent one in this image.
    layout.images[0].indices = {0, 3, 3, 0};
    layout.images[0].transparent = 3; // on the first frame transparency leaves the empty screen
    // The top row draws green. The bottom row holds the transparent index 2, so it shows frame 0:
    // clear on the left and red on the right.
    layout.images[1].indices = {1, 1, 2, 2};
    layout.images[1].transparent = 2;

    const GifAnimation gif = decodeLayout(layout);
    ASSERT_TRUE(gif.ok()) << gif.error;
    const Image& a = gif.frames[0].image;
    EXPECT_EQ(pixel(a, 0, 0), kRed);
    EXPECT_EQ(pixel(a, 1, 0), kClear);
    EXPECT_EQ(pixel(a, 0, 1), kClear);
    const Image& b = gif.frames[1].image;
    EXPECT_EQ(pixel(b, 0, 0), kGreen);
    EXPECT_EQ(pixel(b, 1, 0), kGreen);
    EXPECT_EQ(pixel(b, 0, 1), kClear); // transparent over transparent
    EXPECT_EQ(pixel(b, 1, 1), kRed);   // transparent over frame 0's red
}

TEST(GifDecoder, InterlacedRowsLandInPictureOrder) {
    // 11 rows, each its own colour, so any misplaced pass shows.
    std::vector<Rgb> ramp(16);
    // The red part grows by 16 per entry, from 0 to 240, so no two rows share a colour.
    for (int i = 0; i < 16; ++i) ramp[i] = {static_cast<std::uint8_t>(i * 16), 7, static_cast<std::uint8_t>(255 - i)};
    ImageLayout im = solid(0, 0, 2, 11, 0);
    for (int r = 0; r < 11; ++r) im.indices[r * 2] = im.indices[r * 2 + 1] = static_cast<std::uint8_t>(r);
    // An interlaced GIF stores its rows in four passes. For 11 rows these are 0 and 8, then 4,
    // then 2, 6 and 10, then the odd rows, so each pass has at least one row to misplace.
    im.interlace = true;
    const GifAnimation gif = decodeLayout(GifLayout{2, 11, ramp, {im}});
    ASSERT_TRUE(gif.ok()) << gif.error;
    for (int r = 0; r < 11; ++r)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(pixel(gif.frames[0].image, x, r), (Px{ramp[r][0], ramp[r][1], ramp[r][2], 255})) << "row " << r;
}

TEST(GifDecoder, LocalPaletteAppliesToItsOwnFrameOnly) {
    const std::vector<Rgb> local{{9, 8, 7}, {6, 5, 4}};
    // The three images use the same index 1 side by side, so any difference in colour comes from
    // the palette: the global one gives green, the local one (6, 5, 4).
    GifLayout layout{3, 1, kPalette, {solid(0, 0, 1, 1, 1), solid(1, 0, 1, 1, 1), solid(2, 0, 1, 1, 1)}};
    layout.images[1].localPalette = local;
    const GifAnimation gif = decodeLayout(layout);
    ASSERT_TRUE(gif.ok()) << gif.error;
    const Image& last = gif.frames[2].image;
    EXPECT_EQ(pixel(last, 0, 0), kGreen);
    EXPECT_EQ(pixel(last, 1, 0), (Px{6, 5, 4, 255}));
    EXPECT_EQ(pixel(last, 2, 0), kGreen);

    // A file with only local palettes (no global one) decodes too.
    GifLayout localOnly{1, 1, std::nullopt, {solid(0, 0, 1, 1, 0)}};
    localOnly.images[0].localPalette = local;
    const GifAnimation g2 = decodeLayout(localOnly);
    ASSERT_TRUE(g2.ok()) << g2.error;
    EXPECT_EQ(pixel(g2.frames[0].image, 0, 0), (Px{9, 8, 7, 255}));
}

TEST(GifDecoder, FramesReachingPastTheScreenAreClipped) {
    // Just the image's first column is on the screen, in rows 1 and 2. The indices run 0, 1, 2, 3,
    // 0 and so on, so its second row starts with index 3, white. A decoder that skipped the hidden
    // pixels without stepping over them would show another colour.
    ImageLayout overhang = solid(2, 1, 3, 3, 0); // covers (2..4, 1..3) on a 3x3 screen
    for (int i = 0; i < 9; ++i) overhang.indices[i] = static_cast<std::uint8_t>(i % 4);
    // The second image lies wholly off the screen but still counts as a frame.
    GifLayout layout{3, 3, kPalette, {overhang, solid(7, 7, 2, 2, 2)}};
    // Clearing to the background has to be clipped like the drawing, as the rectangle reaches past
    // the screen's edge.
    layout.images[0].disposal = DISPOSE_BACKGROUND;
    const GifAnimation gif = decodeLayout(layout);
    ASSERT_TRUE(gif.ok()) << gif.error;
    ASSERT_EQ(gif.frames.size(), 2u);
    const Image& a = gif.frames[0].image;
    ASSERT_EQ(a.width, 3);
    EXPECT_EQ(pixel(a, 2, 1), kRed);   // overhang index (0,0)
    EXPECT_EQ(pixel(a, 2, 2), kWhite); // overhang index (0,1) = 3
    EXPECT_EQ(pixel(a, 1, 1), kClear);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(pixel(gif.frames[1].image, x, 2), kClear); // cleared, then off-screen
}

TEST(GifDecoder, ZeroSizedScreenTakesTheFirstFrameExtent) {
    // With no screen size given, the offset counts too: left 1 plus width 2 makes 3 columns.
    // Column 0 is then part of the screen but not covered, so it stays clear.
    const GifAnimation gif = decodeLayout(GifLayout{0, 0, kPalette, {solid(1, 0, 2, 2, 2)}});
    ASSERT_TRUE(gif.ok()) << gif.error;
    EXPECT_EQ(gif.width, 3);
    EXPECT_EQ(gif.height, 2);
    EXPECT_EQ(pixel(gif.frames[0].image, 2, 1), kBlue);
    EXPECT_EQ(pixel(gif.frames[0].image, 0, 1), kClear);
}

TEST(GifDecoder, EmptyImageRectangleStillCountsAsAFrame) {
    // Hand-made: a 0x0 image with its LZW data, between two ordinary frames.
    GifLayout layout{2, 1, kPalette, {solid(0, 0, 1, 1, 0), solid(1, 0, 1, 1, 1)}};
    auto bytes = test::writeGif(layout);
    auto good = GifDecoder().decode(bytes.data(), bytes.size());
    ASSERT_TRUE(good.ok()) << good.error;
    // Image descriptor: ',' left top width height flags, LZW min size 2, one block [clear, end], terminator.
    const std::vector<std::uint8_t> empty{0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0x44, 0};
    // The last byte is the trailer that ends the file, so the extra image goes in just before it
    // and becomes the third frame.
    bytes.insert(bytes.end() - 1, empty.begin(), empty.end());
    const GifAnimation gif = GifDecoder().decode(bytes.data(), bytes.size());
    ASSERT_TRUE(gif.ok()) << gif.error;
    ASSERT_EQ(gif.frames.size(), 3u);
    // An image without pixels draws nothing, so its frame repeats the picture before it.
    EXPECT_EQ(gif.frames[2].image.pixels, gif.frames[1].image.pixels);
}

// A valid file that the tests below cut, damage and stream. It has a full green frame, then an
// interlaced 3x2 blue one. Index 0 is marked transparent there but not used by the image, so the
// blue is solid.
std::vector<std::uint8_t> twoFrameGif() {
    GifLayout layout{5, 4, kPalette, {solid(0, 0, 5, 4, 1), solid(1, 1, 3, 2, 2)}};
    layout.images[1].interlace = true;
    layout.images[1].transparent = 0;
    return test::writeGif(layout);
}

TEST(GifDecoder, EveryTruncationIsRejectedWithAReason) {
    const auto bytes = twoFrameGif();
    ASSERT_TRUE(GifDecoder().decode(bytes.data(), bytes.size()).ok());
    // Runs from empty input up to one byte short of the whole file. In that last case just the
    // trailer is missing, and frames already decoded must still be thrown away.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        const GifAnimation gif = GifDecoder().decode(bytes.data(), n);
        EXPECT_TRUE(gif.frames.empty()) << "prefix " << n;
        EXPECT_FALSE(gif.error.empty()) << "prefix " << n;
        EXPECT_EQ(gif.width, 0);
    }
}

TEST(GifDecoder, MalformedInputsGiveNoFramesAndAReason) {
    const std::string text = "this is not a picture at all";
    // GIF89a, 1x1 screen, no global table, one 1x1 image without a local table: nothing says its colours.
    const std::vector<std::uint8_t> noPalette{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0,
                                              0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
    const std::vector<std::uint8_t> noImage{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
    auto badLzw = twoFrameGif();
    // Scramble the first frame's LZW data (past header, screen, table and descriptor).
    for (std::size_t i = 13 + 12 + 8 + 10 + 2; i < 13 + 12 + 8 + 10 + 6; ++i) badLzw[i] = 0xFF;
    auto badRecord = twoFrameGif();
    badRecord.back() = 0x99; // an unknown record where the trailer belongs

    // "header only" stops after 10 of the 13 bytes of header and screen descriptor. "no image" is
    // complete down to its trailer, yet a file without a picture counts as an error.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases{
        {"text", {text.begin(), text.end()}},
        {"header only", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
        {"no colour table", noPalette},
        {"no image", noImage},
        {"corrupt pixel data", badLzw},
        {"unknown record", badRecord},
    };
    for (const auto& [name, bytes] : cases) {
        const GifAnimation gif = GifDecoder().decode(bytes.data(), bytes.size());
        EXPECT_TRUE(gif.frames.empty()) << name;
        EXPECT_FALSE(gif.error.empty()) << name;
    }
    // A null pointer with length 0 must come back as an ordinary error too.
    const GifAnimation none = GifDecoder().decode(nullptr, 0);
    EXPECT_TRUE(none.frames.empty());
    EXPECT_FALSE(none.error.empty());
}

TEST(GifDecoder, LimitsStopHostileSizes) {
    GifDecoder::Limits small;
    small.maxPixels = 100;
    small.maxOutputBytes = 2 * 10 * 10 * 4; // room for two 10x10 frames
    const GifDecoder decoder(small);

    // The screen has 11 * 10 = 110 pixels, over the limit of 100, though its image is a single
    // pixel.
    const auto big = test::writeGif(GifLayout{11, 10, kPalette, {solid(0, 0, 1, 1, 0)}});
    EXPECT_NE(decoder.decode(big.data(), big.size()).error.find("too large"), std::string::npos);

    // Here the screen is tiny and the image has 20 * 6 = 120 pixels, so the limit must be checked
    // for images as well, even where they would be clipped.
    const auto bigFrame = test::writeGif(GifLayout{2, 2, kPalette, {solid(0, 0, 20, 6, 0)}});
    EXPECT_NE(decoder.decode(bigFrame.data(), bigFrame.size()).error.find("too large"), std::string::npos);

    // A 10x10 screen is exactly at the pixel limit and passes. Each frame costs a full screen of
    // 400 bytes although its image is 1x1, so two frames fill the 800 bytes exactly and a third
    // goes over.
    GifLayout three{10, 10, kPalette, {solid(0, 0, 1, 1, 0), solid(0, 0, 1, 1, 1)}};
    const auto two = test::writeGif(three);
    EXPECT_EQ(decoder.decode(two.data(), two.size()).frames.size(), 2u);
    three.images.push_back(solid(0, 0, 1, 1, 2));
    const auto over = test::writeGif(three);
    const GifAnimation gif = decoder.decode(over.data(), over.size());
    EXPECT_TRUE(gif.frames.empty());
    EXPECT_NE(gif.error.find("limit"), std::string::npos);
}

TEST(GifDecoder, StreamingAndFileDecodingAgreeWithDecode) {
    const auto bytes = twoFrameGif();
    const GifAnimation whole = GifDecoder().decode(bytes.data(), bytes.size());
    ASSERT_TRUE(whole.ok()) << whole.error;

    std::vector<std::vector<std::uint8_t>> streamed;
    // The callback gets the composed screen and returns true to go on.
    const std::string error = GifDecoder().decodeFrames(bytes.data(), bytes.size(), [&](const Image& c, int) {
        streamed.push_back(c.pixels);
        return true;
    });
    EXPECT_EQ(error, "");
    ASSERT_EQ(streamed.size(), 2u);
    EXPECT_EQ(streamed[1], whole.frames[1].image.pixels);

    // The first call returns false, since 1 < 1 does not hold, so decoding ends there. A stop
    // asked for by the caller gives a non-empty string, as an error does.
    int calls = 0;
    const std::string stopped =
        GifDecoder().decodeFrames(bytes.data(), bytes.size(), [&](const Image&, int) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stopped.empty());

    // The process id keeps test runs that go on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("gif_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "two.gif").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    const GifAnimation fromFile = GifDecoder().decodeFile(path);
    ASSERT_TRUE(fromFile.ok()) << fromFile.error;
    EXPECT_EQ(fromFile.frames[1].image.pixels, whole.frames[1].image.pixels);
    // A missing file and a path that is a directory must both end in a result that is not ok, not
    // in an exception.
    EXPECT_FALSE(GifDecoder().decodeFile((dir / "missing.gif").string()).ok());
    EXPECT_FALSE(GifDecoder().decodeFile(dir.string()).ok());
    std::filesystem::remove_all(dir);
}

// Frames composed on demand match the whole decode in any order of asking (forwards, looping round, back and
// forth), with every disposal kind in play, and the sum of all frames is no limit for a stream.
TEST(GifStream, ComposesEachFrameAsTheWholeDecodeDoesInAnyOrder) {
    GifLayout layout{3, 2, kPalette,
                     {solid(0, 0, 3, 2, 3), solid(0, 0, 2, 1, 0), solid(0, 0, 1, 1, 1), solid(1, 0, 1, 2, 2),
                      solid(2, 1, 1, 1, 0), solid(0, 1, 3, 1, 1)}};
    layout.images[0].disposal = DISPOSE_PREVIOUS;
    layout.images[2].disposal = DISPOSE_PREVIOUS;
    layout.images[3].disposal = DISPOSE_BACKGROUND;
    layout.images[4].disposal = DISPOSE_PREVIOUS;
    layout.images[4].delayCs = 12;
    const auto bytes = test::writeGif(layout);
    const GifAnimation whole = GifDecoder().decode(bytes.data(), bytes.size());
    ASSERT_TRUE(whole.ok()) << whole.error;

    GifDecoder::Limits tight;
    // A frame takes 3 * 2 * 4 = 24 bytes, so the limit is 48 while six frames need 144. The whole
    // decode must refuse this, and the stream must open under the same limits.
    tight.maxOutputBytes = 3 * 2 * 4 * 2; // room for two frames at once, not six
    EXPECT_FALSE(GifDecoder(tight).decode(bytes.data(), bytes.size()).ok());
    std::string error;
    auto stream = GifStream::open(bytes, &error, tight);
    ASSERT_TRUE(stream) << error;
    EXPECT_EQ(stream->width(), 3);
    EXPECT_EQ(stream->height(), 2);
    ASSERT_EQ(stream->frameCount(), 6u);
    EXPECT_EQ(stream->delayMs(4), 120);
    // After one pass in order the list loops back to 0, jumps ahead from 1 to 5, goes back to 3
    // and asks for it twice. The repeat matters because frame 3 clears its rectangle when disposed
    // of, and that must not show in its own picture.
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 0, 1, 5, 3, 3, 0, 4, 2}) {
        SCOPED_TRACE(i);
        const Image* f = stream->frame(i);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->pixels, whole.frames[i].image.pixels);
    }
    // The frames are 0 to 5, so 6 is the first index past the end and gives null.
    EXPECT_EQ(stream->frame(6), nullptr);

    auto cut = bytes;
    // Takes off the trailer and a few bytes before it. The damage sits at the end of the file, yet
    // open itself must report it, before any frame is asked for.
    cut.resize(cut.size() - 4);
    error.clear();
    EXPECT_EQ(GifStream::open(cut, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace lt
