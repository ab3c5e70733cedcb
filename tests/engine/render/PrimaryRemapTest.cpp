/*
 * Checks a colour remap that moves pure red and pure blue to tuned colours while greys and green
 * stay put, first as the function remapPrimaries and then as a shader. The GL half draws a strip
 * of eight colours with the default material, an identity remap and the tuned remap, and compares
 * the pixels read back. Its expected values come from remapPrimaries, so the table of the first
 * test anchors both.
 */
#include "engine/render/PrimaryRemap.h"
#include "engine/render/SpriteGeometry.h"
#include "tests/engine/render/GlTestContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lt {
namespace {

constexpr Color kTunedRed{0.8f, 0.1f, 0.f, 1}, kTunedBlue{0.f, 0.2f, 0.7f, 1};

bool nearColor(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f &&
           std::abs(a.a - b.a) < 1e-5f;
}

// Mixtures move in proportion to their parts: half red and half blue gives 0.5 * (0.8, 0.1, 0) +
// 0.5 * (0, 0.2, 0.7) = (0.4, 0.15, 0.35). The white share of an edge stays as it is, and alpha
// passes through.
TEST(PrimaryRemap, MovesRedAndBlueAndLeavesGreysAndGreen) {
    struct Case {
        const char* what;
        Color in, out;
    } cases[] = {
        {"pure red", {1, 0, 0, 1}, kTunedRed},
        {"pure blue", {0, 0, 1, 1}, kTunedBlue},
        {"white", {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}, {0, 0, 0, 1}},
        {"grey", {0.4f, 0.4f, 0.4f, 1}, {0.4f, 0.4f, 0.4f, 1}},
        {"green", {0, 1, 0, 1}, {0, 1, 0, 1}},
        {"red to white edge", {1, 0.5f, 0.5f, 1}, {0.5f + 0.5f * 0.8f, 0.5f + 0.5f * 0.1f, 0.5f, 1}},
        {"red to blue edge", {0.5f, 0, 0.5f, 1}, {0.4f, 0.15f, 0.35f, 1}},
        {"red to black edge", {0.25f, 0, 0, 1}, {0.2f, 0.025f, 0, 1}},
        {"half-covered red, premultiplied", {0.5f, 0, 0, 0.5f}, {0.4f, 0.05f, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(nearColor(remapPrimaries(c.in, kTunedRed, kTunedBlue), c.out)) << c.what;
        EXPECT_TRUE(nearColor(remapPrimaries(c.in, Color::red(), Color::blue()), c.in)) << c.what << " (identity)";
    }
}

// A strip of the colours a grating holds: red, blue, white, black, grey and two anti-aliased edges.
TexturePtr strip() {
    const std::uint8_t px[][4] = {{255, 0, 0, 255},     {0, 0, 255, 255},   {255, 255, 255, 255}, {0, 0, 0, 255},
                                  {128, 128, 128, 255}, {255, 128, 128, 255}, {128, 0, 128, 255}, {0, 255, 0, 255}};
    Image img(8, 1);
    for (int i = 0; i < 8; ++i) std::copy(px[i], px[i] + 4, img.pixels.begin() + i * 4);
    auto t = std::make_shared<Texture>(std::move(img));
    // Point filtering keeps neighbours from blending, so each texel becomes a flat block when the
    // strip is stretched.
    t->filter = FilterMode::Point;
    return t;
}

Image drawStrip(const TexturePtr& tex, const Material& mat) {
    DrawList list;
    list.addView(test::pixelView(64, 8));
    auto sprite = Sprite::fromTexture(tex);
    SpriteShape s;
    // The shape holds a raw pointer, so sprite has to stay alive until appendSprite has run.
    s.sprite = sprite.get();
    s.rect = {0, 0, 64, 8};
    MeshBuilder m;
    appendSprite(m, s);
    Material withTexture = mat;
    withTexture.texture = tex;
    list.addMesh(withTexture, {}, m);
    return test::renderToImage(list, 64, 8);
}

TEST(PrimaryRemapGl, DrawsTheTableAndIsExactWithPureColours) {
    auto& ctx = test::GlTestContext::get();
    ASSERT_TRUE(ctx.window) << ctx.error;
    const ShaderId id = ctx.renderer->createShader(primaryRemapShader());
    // With the built-in id the comparison below would only test that shader against itself.
    ASSERT_NE(id, kSpriteShader);
    const TexturePtr tex = strip();

    const Image plain = drawStrip(tex, Material{});
    Material identity;
    identity.shader = id;
    identity.params = primaryRemapParams(Color::red(), Color::blue());
    const Image same = drawStrip(tex, identity);
    EXPECT_EQ(same.pixels, plain.pixels) << "the remap to pure red and blue must not move a byte";

    Material tuned = identity;
    tuned.params = primaryRemapParams(kTunedRed, kTunedBlue);
    const Image moved = drawStrip(tex, tuned);
    for (int i = 0; i < 8; ++i) {
        // Each texel is 64 / 8 = 8 pixels wide, so i * 8 + 4 lies well inside block i; for i = 2
        // that is x = 20.
        const test::Pixel p = test::pixelAt(plain, i * 8 + 4, 4);
        const Color want = remapPrimaries({p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, 1}, kTunedRed, kTunedBlue);
        // Adding 0.5 before the cut rounds to the nearest byte: 0.8 gives 204.5 and so 204. The
        // tolerance of 1 below allows for the GPU rounding a half the other way.
        const test::Pixel expected{int(want.r * 255 + 0.5f), int(want.g * 255 + 0.5f), int(want.b * 255 + 0.5f),
                                   255};
        EXPECT_TRUE(test::near(test::pixelAt(moved, i * 8 + 4, 4), expected, 1)) << "pixel " << i;
    }
    // White, black and grey never move.
    for (int i : {2, 3, 4}) EXPECT_EQ(test::pixelAt(moved, i * 8 + 4, 4), test::pixelAt(plain, i * 8 + 4, 4));
}

} // namespace
} // namespace lt
