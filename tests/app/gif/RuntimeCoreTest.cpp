// GIF bytes to frames and to a playable Gif: sizes, delays, pixel rows, sprite names and pivots, and bad
// input that gives no frames (and the decoder's reason on standard output) instead of a crash.
#include "tests/app/loaders/TestMedia.h"

#include "app/gif/GifRuntime.h"
#include "app/gif/RuntimeCore.h"

#include <gtest/gtest.h>

namespace {
// Copies by the string's own length, so zero bytes inside the GIF data are kept.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Expects p to point at the four bytes of one pixel, red, green, blue and alpha. Colours may be
// off by up to 7, but alpha must be exactly 255.
bool IsColour(const std::uint8_t* p, int r, int g, int b) {
    // Palette rounding may move a channel by a step or two.
    return std::abs(p[0] - r) < 8 && std::abs(p[1] - g) < 8 && std::abs(p[2] - b) < 8 && p[3] == 255;
}
} // namespace

TEST(RuntimeCoreTest, FramesCarrySizeDelayAndRowsFromTheTop) {
    const std::string gif = testmedia::ThreeFrameGif();
    ASSERT_FALSE(gif.empty()) << "ImageMagick is needed to make the test GIF";
    const auto frames = RuntimeCore::GetFrames(Bytes(gif));
    ASSERT_EQ(frames.size(), 3u);
    const int delays[] = {100, 0, 250};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].Width, 2);
        EXPECT_EQ(frames[i].Height, 4);
        EXPECT_EQ(frames[i].DelayInMs, delays[i]);
        EXPECT_EQ(frames[i].Data.size(), 2u * 4u * 4u);
    }
    EXPECT_TRUE(IsColour(frames[0].Data.data(), 255, 0, 0));
    EXPECT_TRUE(IsColour(frames[1].Data.data(), 0, 255, 0));
    EXPECT_TRUE(IsColour(frames[2].Data.data(), 0, 0, 255)) << "row 0 is the top of the picture";
    EXPECT_TRUE(IsColour(frames[2].Data.data() + 3 * 2 * 4, 255, 255, 0));

    const GifPtr g = GifRuntime::GetGif(Bytes(gif), "loading");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "loading");
    ASSERT_EQ(g->Frames.size(), 3u);
    EXPECT_TRUE(g->Stream);
    std::vector<lt::SpritePtr> sprites;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g->Frames[i].DelayInMs, delays[i]);
        lt::SpritePtr s = g->SpriteAt(i);
        ASSERT_TRUE(s && s->texture);
        EXPECT_EQ(s->name, "loading_" + std::to_string(i));
        EXPECT_EQ(s->pivot, lt::Vec2(0.f, 0.f));
        EXPECT_EQ(s->rect, (lt::Rect{0, 0, 2, 4}));
        EXPECT_EQ(s->texture->width(), 2);
        EXPECT_EQ(s->texture->height(), 4);
        EXPECT_EQ(s->texture->image().pixels, frames[i].Data) << "composed as the whole decode composes it";
        sprites.push_back(s);
    }
    // Each frame has a texture of its own, upright as our textures keep it (top row first); a frame asked
    // for again while still kept is the same sprite, and one asked for after others is composed again.
    EXPECT_NE(sprites[0]->texture, sprites[2]->texture);
    EXPECT_TRUE(IsColour(sprites[2]->texture->image().at(0, 0), 0, 0, 255));
    EXPECT_TRUE(IsColour(sprites[2]->texture->image().at(1, 3), 255, 255, 0));
    EXPECT_EQ(g->SpriteAt(1), sprites[1]);
    EXPECT_EQ(g->SpriteAt(0)->texture->image().pixels, frames[0].Data);
    EXPECT_EQ(g->SpriteAt(3), nullptr);
}

// The bad inputs fail at different depths: no bytes at all, a foreign signature, a cut at 10 bytes
// inside the 13 bytes of signature and screen descriptor, a cut half way, and a good signature
// followed by junk.
TEST(RuntimeCoreTest, BadBytesGiveNoFramesAndSayWhyOnStandardOutput) {
    const std::string gif = testmedia::ThreeFrameGif();
    ASSERT_FALSE(gif.empty());
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a gif", "\x89PNG\r\n\x1a\n0000000000000000"},
        {"header only", gif.substr(0, 10)},
        {"truncated", gif.substr(0, gif.size() / 2)},
        {"garbage after the signature", "GIF89a" + std::string(64, '\xff')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStdout();
        // Both entry points run inside the capture, so the text checked below can come from either
        // of them.
        const auto frames = RuntimeCore::GetFrames(Bytes(c.bytes));
        const GifPtr g = GifRuntime::GetGif(Bytes(c.bytes), "bad");
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(frames.empty());
        ASSERT_TRUE(g) << "a corrupt file is a Gif without frames, not a failure";
        EXPECT_TRUE(g->Frames.empty());
        // A search from the end limited to position 0 can only match at the very start, so this
        // asks whether the output begins with the message.
        EXPECT_EQ(out.rfind("gif is corrupted:", 0), 0u) << out;
        // Longer than the message line alone, so something must follow it.
        EXPECT_GT(out.size(), std::string("gif is corrupted:\n").size()) << "with the decoder's reason";
    }
}
