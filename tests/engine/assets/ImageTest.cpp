/*
 * Checks that pictures survive encoding and decoding in memory and on disk, and that unusable
 * input is turned down. Pictures are built in code, encoded by the engine or by stb, and decoded
 * back to four bytes per pixel for comparison. Lossless formats must match exactly, while JPEG is
 * compared within a tolerance. Failure shows as an empty image, an empty byte list or false, which
 * is what the negative tests look for.
 */
#include "engine/assets/Image.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <fstream>

namespace lt {
namespace {

// A picture where every pixel differs and alpha varies, so a swapped channel, a flipped row or a
// premultiplied alpha shows.
Image gradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 40 + 5);
            p[1] = static_cast<std::uint8_t>(y * 60 + 7);
            p[2] = static_cast<std::uint8_t>(x * 13 + y * 29);
            // Alpha falls by 17 per pixel and reaches 0 at the sixteenth, so pictures of up to 16
            // pixels, the largest used here, get distinct values without wrapping.
            p[3] = static_cast<std::uint8_t>(255 - (x + y * w) * 17);
        }
    }
    return img;
}

// Write callback for stb, with ctx carrying the output vector. It appends because stb may deliver
// one file in several pieces.
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

TEST(ImageCodec, PngRoundTripKeepsEveryByte) {
    const Image src = gradient(5, 3);
    const auto png = encodePng(src);
    ASSERT_FALSE(png.empty());
    const Image back = decodeImage(png.data(), png.size());
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    // PNG is lossless, so every byte has to match, including the colour of partly transparent
    // pixels.
    EXPECT_EQ(back.pixels, src.pixels);
}

TEST(ImageCodec, JpegIsStableAndFlattensTransparencyOntoWhite) {
    Image img(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = &img.pixels[(y * 32 + x) * 4];
            const bool left = x < 16;
            // The clear half is black underneath. An encoder that merely dropped alpha would leave
            // it black, so white proves the blending.
            p[0] = left ? 255 : 0, p[1] = 0, p[2] = left ? 0 : 0, p[3] = left ? 255 : 0; // red | clear
        }
    const auto a = encodeJpeg(img), b = encodeJpeg(img);
    ASSERT_GE(a.size(), 2u);
    // FF D8 is the marker that starts every JPEG file.
    EXPECT_EQ(a[0], 0xFF);
    EXPECT_EQ(a[1], 0xD8);
    EXPECT_EQ(a, b) << "same picture, same bytes";
    const Image back = decodeImage(a.data(), a.size());
    ASSERT_EQ(back.width, 32);
    // Both samples sit in row 8, at columns 4 and 28, well away from the edge at column 16 where
    // JPEG compression smears colours.
    const std::uint8_t* red = &back.pixels[(8 * 32 + 4) * 4];
    const std::uint8_t* clear = &back.pixels[(8 * 32 + 28) * 4];
    EXPECT_GT(red[0], 230);
    EXPECT_LT(red[1], 30);
    EXPECT_GT(clear[0], 230) << "a clear pixel becomes white";
    EXPECT_GT(clear[1], 230);
    // A quality of 0 is rejected with an empty result, not raised to a usable value.
    EXPECT_TRUE(encodeJpeg(img, 0).empty());
}

TEST(ImageCodec, OtherFormatsDecodeToRgba) {
    // RGB sources: the decoder must add opaque alpha. JPEG is lossy, so it is compared loosely.
    const int w = 4, h = 2;
    std::vector<std::uint8_t> rgb(w * h * 3);
    // The last of the 24 bytes is 23 * 9 = 207, so no value wraps and all of them differ.
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 9);
    struct Case {
        const char* format;
        int tolerance;
    };
    for (const Case c : {Case{"bmp", 0}, Case{"tga", 0}, Case{"jpg", 40}}) {
        SCOPED_TRACE(c.format);
        std::vector<std::uint8_t> file;
        const std::string f = c.format;
        if (f == "bmp") stbi_write_bmp_to_func(append, &file, w, h, 3, rgb.data());
        if (f == "tga") stbi_write_tga_to_func(append, &file, w, h, 3, rgb.data());
        if (f == "jpg") stbi_write_jpg_to_func(append, &file, w, h, 3, rgb.data(), 100);
        const Image img = decodeImage(file.data(), file.size());
        ASSERT_EQ(img.width, w);
        ASSERT_EQ(img.height, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = img.at(x, y);
                const std::uint8_t* q = &rgb[(y * w + x) * 3];
                // BMP and TGA store blue first, so with a tolerance of 0 a missing channel swap
                // fails here. The bytes promote to int, which keeps the difference signed.
                for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(p[k] - q[k]), c.tolerance) << x << "," << y;
                EXPECT_EQ(p[3], 255);
            }
        }
    }
}

TEST(ImageCodec, GifGivesItsFirstFrame) {
    // 2x1, global palette {red, blue}; frame one is red,blue and frame two blue,red.
    const std::uint8_t gif[] = {
        'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,               // screen, 2-colour table
        0xFF, 0, 0, 0, 0, 0xFF,                                             // red, blue
        ',', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x44, 0x0A, 0,                // image: indices 0,1
        ',', 0, 0, 0, 0, 2, 0, 1, 0, 0, 2, 2, 0x0C, 0x0A, 0,                // image: indices 1,0
        ';'};
    const Image img = decodeImage(gif, sizeof gif);
    ASSERT_EQ(img.width, 2);
    ASSERT_EQ(img.height, 1);
    // Red then blue is frame one; a decoder that returned the second frame would give blue then
    // red.
    EXPECT_EQ(std::vector<std::uint8_t>(img.pixels.begin(), img.pixels.end()),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
}

TEST(ImageCodec, BadInputGivesAnEmptyImage) {
    const auto png = encodePng(gradient(4, 4));
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::string text = "not a picture at all";
    EXPECT_TRUE(decodeImage(nullptr, 0).empty());
    // A valid pointer with length 0 has to fail as well, so the size counts and not just the
    // pointer.
    EXPECT_TRUE(decodeImage(png.data(), 0).empty());
    // Half a file must not come back as a partly filled picture.
    EXPECT_TRUE(decodeImage(truncated.data(), truncated.size()).empty());
    EXPECT_TRUE(decodeImage(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()).empty());
}

TEST(ImageCodec, HugeClaimedSizeIsRefusedBeforeDecoding) {
    // A valid small PNG whose header is edited to claim 100000 x 100000 (stb does not check the CRC):
    // decoding would have to allocate 40 GB.
    auto png = encodePng(gradient(2, 2));
    // The 8-byte signature, 4-byte chunk length and 4-byte chunk type come first, which puts the
    // width at 16 and the height at 20. The bytes 00 01 86 A0 spell 100000.
    for (int at : {16, 20}) { // IHDR width and height, big-endian
        png[at] = 0;
        png[at + 1] = 0x01;
        png[at + 2] = 0x86;
        png[at + 3] = 0xA0;
    }
    EXPECT_TRUE(decodeImage(png.data(), png.size()).empty());
}

TEST(ImageCodec, FilesRoundTripAndFailuresAreReported) {
    test::TempDir dir;
    const Image src = gradient(3, 2);
    ASSERT_TRUE(savePng(src, dir.file("a.png")));
    EXPECT_EQ(loadImageFile(dir.file("a.png")).pixels, src.pixels);

    EXPECT_TRUE(loadImageFile(dir.file("missing.png")).empty());
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(savePng(src, dir.file("no-such-folder/a.png")));
    EXPECT_FALSE(savePng(Image{}, dir.file("empty.png")));
    Image inconsistent(2, 2);
    inconsistent.pixels.resize(3); // width and height promise more bytes than there are
    // A 2 x 2 picture needs 16 bytes and has 3, so the encoder has to compare sizes first or it
    // would read past the buffer.
    EXPECT_TRUE(encodePng(inconsistent).empty());
}

} // namespace
} // namespace lt
