#include "tools/content/draw/BandPattern.h"
#include "tools/content/draw/GlowBalls.h"
#include "tools/content/draw/GratingPicture.h"
#include "tools/content/draw/Supersample.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

namespace lt::content {
namespace {

using Px = std::array<int, 4>;

Px px(const Image& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

GratingPictureSpec spec(const std::string& name) {
    std::string error;
    auto s = parseGratingPicture(name, &error);
    EXPECT_TRUE(s) << name << ": " << error;
    return s.value_or(GratingPictureSpec{});
}

constexpr Px kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255},
    kBlue{0, 0, 255, 255};

// A tile is seamless when drawing the plane over two tiles in each direction gives the tile four times:
// any seam, or a period that does not divide the tile, shows up as a differing pixel.
TEST(GratingPicture, TilesRepeatWithoutASeam) {
    for (const char* name : {"stripe_blackandwhite", "horizontalstripe_redandgreen", "oblique_redandblue",
                             "oblique_redandwhiteandgreen", "checkerboard_redandwhiteandblue", "ring_blackandwhite",
                             "stripe_redandwhiteandblack_switch2", "outerglowball_whiteandredandblue",
                             "outerglowball_redandwhiteandgreen", "outerglowball_balls_white"}) {
        SCOPED_TRACE(name);
        const GratingPictureSpec s = spec(name);
        ASSERT_TRUE(isTiledPicture(s));
        const Image tile = drawGratingPicture(s);
        const int n = tile.width;
        ASSERT_EQ(tile.height, n);
        const Image plane = renderSupersampled(2 * n, 2 * n, gratingShader(s));
        int differing = 0;
        for (int y = 0; y < 2 * n; ++y)
            for (int x = 0; x < 2 * n; ++x) differing += px(plane, x, y) != px(tile, x % n, y % n);
        EXPECT_EQ(differing, 0);
    }
    // Rings are drawn per tile; what makes them join is that every tile is symmetric about its centre.
    const Image rings = drawGratingPicture(spec("ring_redandblackandwhite"));
    for (int y = 0; y < rings.height; ++y)
        for (int x = 0; x < rings.width; ++x) {
            ASSERT_EQ(px(rings, x, y), px(rings, rings.width - 1 - x, y)) << x << "," << y;
            ASSERT_EQ(px(rings, x, y), px(rings, x, rings.height - 1 - y)) << x << "," << y;
        }
}

// Stimulus colours are the exact primaries; antialiasing may only mix them at edges.
TEST(GratingPicture, FlatAreasHoldExactlyTheNamedColours) {
    const std::tuple<const char*, std::set<Px>> cases[] = {
        {"stripe_blackandwhite", {kBlack, kWhite}},
        {"stripe_redandgreen", {kRed, kGreen}},
        {"checkerboard_redandblue", {kRed, kBlue}},
        {"checkerboard_redandwhiteandblue", {kRed, kWhite, kBlue}},
        {"stripe_redandwhiteandblack", {kRed, kWhite, kBlack}},
    };
    for (const auto& [name, colours] : cases) {
        SCOPED_TRACE(name);
        // These edges fall on pixel boundaries, so every pixel is one of the colours, and each occurs.
        const Image image = drawGratingPicture(spec(name));
        std::set<Px> seen;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) seen.insert(px(image, x, y));
        EXPECT_EQ(seen, colours);
    }
    // Vertical bars: 64 pixels each, black first, so the period is 128 and it starts on pixel 0.
    const Image bars = drawGratingPicture(spec("stripe_blackandwhite"));
    EXPECT_EQ(bars.width, 256);
    for (int x : {0, 63, 128, 191}) EXPECT_EQ(px(bars, x, 17), kBlack) << x;
    for (int x : {64, 127, 192, 255}) EXPECT_EQ(px(bars, x, 200), kWhite) << x;
}

TEST(GratingPicture, DiagonalAndRoundEdgesAreAntialiased) {
    // Oblique bars: the edge x + y = 64 crosses the pixels with x + y = 63 and 64; those are grey (an even
    // mix of black and white), while pixels two steps away are pure.
    const Image oblique = drawGratingPicture(spec("oblique_blackandwhite"));
    for (int x = 0; x <= 60; x += 6) {
        const Px edge = px(oblique, x, 63 - x);
        EXPECT_EQ(edge[0], edge[1]);
        EXPECT_GT(edge[0], 40);
        EXPECT_LT(edge[0], 215);
        EXPECT_EQ(px(oblique, x, 61 - x), kBlack);
        EXPECT_EQ(px(oblique, x, 66 - x), kWhite);
    }
    // A glow ball: exact colour at the centre, a partly covered pixel on the rim between the disc and its
    // halo, the pure ground where the halo has ended.
    const Image balls = drawGratingPicture(spec("outerglowball_whiteandredandblue"));
    EXPECT_EQ(px(balls, 64, 64), kRed);
    EXPECT_EQ(px(balls, 192, 64), kBlue);
    EXPECT_EQ(px(balls, 0, 0), kWhite);
    const int rimOffset = static_cast<int>(kBallRadius / std::sqrt(2.0)); // the rim crosses this pixel diagonally
    const Px rim = px(balls, 64 + rimOffset, 64 + rimOffset);
    EXPECT_EQ(rim[0], 255);
    EXPECT_GT(rim[1], 0);
    EXPECT_LT(rim[1], 255 - static_cast<int>(kGlowOpacity * 255) + 30);
    const Px halo = px(balls, 64 + static_cast<int>(kBallRadius + kGlowWidth / 2), 64);
    EXPECT_GT(halo[1], rim[1]);
    EXPECT_LT(halo[1], 255);
}

TEST(GratingPicture, SwitchOverlaysStepTheColourCycle) {
    // Two colours: the overlay is the reversal, pixel for pixel.
    const Image base = drawGratingPicture(spec("checkerboard_blackandwhite"));
    const Image reversed = drawGratingPicture(spec("checkerboard_blackandwhite_switch"));
    for (int y = 0; y < base.height; y += 5)
        for (int x = 0; x < base.width; x += 5) ASSERT_EQ(px(base, x, y)[0], 255 - px(reversed, x, y)[0]);

    // Three colours: each overlay moves every band on by one more colour (red -> white -> black -> red).
    const Image s0 = drawGratingPicture(spec("stripe_redandwhiteandblack"));
    const Image s1 = drawGratingPicture(spec("stripe_redandwhiteandblack_switch1"));
    const Image s2 = drawGratingPicture(spec("stripe_redandwhiteandblack_switch2"));
    for (int x : {10, 74, 138}) {
        EXPECT_EQ(px(s0, x, 0), (std::array{kRed, kWhite, kBlack})[x / 64]);
        EXPECT_EQ(px(s1, x, 0), (std::array{kWhite, kBlack, kRed})[x / 64]);
        EXPECT_EQ(px(s2, x, 0), (std::array{kBlack, kRed, kWhite})[x / 64]);
    }

    // Glow-ball overlays: balls alone on a clear ground, in the opposite phase to the base, so laid over
    // it they swap the two ball colours.
    const Image overlay = drawGratingPicture(spec("outerglowball_balls_redandblue"));
    EXPECT_EQ(overlay.width, base.width);
    EXPECT_EQ(px(overlay, 64, 64), kBlue);
    EXPECT_EQ(px(overlay, 192, 64), kRed);
    EXPECT_EQ(px(overlay, 0, 0)[3], 0);
    const Px glow = px(overlay, 64 + static_cast<int>(kBallRadius + kGlowWidth / 2), 64);
    EXPECT_EQ((Px{glow[0], glow[1], glow[2], 0}), (Px{0, 0, 255, 0})) << "a clear halo keeps its colour";
    EXPECT_GT(glow[3], 0);
    EXPECT_LT(glow[3], 255);
}

TEST(GratingPicture, RadialPicturesAreWholeCentredPictures) {
    const GratingPictureSpec windmill = spec("windmill_redandwhiteandgreen");
    EXPECT_FALSE(isTiledPicture(windmill));
    const Image image = drawGratingPicture(windmill);
    EXPECT_EQ(image.width, kRadialSize);
    // Three colours and twelve blades: walking round a circle meets each colour four times.
    const int c = kRadialSize / 2;
    int changes = 0;
    Px last = px(image, c + 300, c);
    for (int step = 1; step <= 720; ++step) {
        const double a = step * 3.14159265358979 / 360;
        const Px here = px(image, c + static_cast<int>(300 * std::cos(a)), c + static_cast<int>(300 * std::sin(a)));
        if (here == kRed || here == kWhite || here == kGreen) {
            if (here != last) ++changes;
            last = here;
        }
    }
    EXPECT_EQ(changes, 12);
}

TEST(GratingPicture, NamesOutsideTheGrammarAreRefused) {
    for (const char* bad : {"zigzag_blackandwhite", "stripe_purpleandblue", "stripe_black", "stripe",
                            "stripe_redandwhiteandblackandgreen", "outerglowball_red", "outerglowball_balls_",
                            "windmill_blackandwhite_switch3", ""}) {
        std::string error;
        EXPECT_FALSE(parseGratingPicture(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

} // namespace
} // namespace lt::content
