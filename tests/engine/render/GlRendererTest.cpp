/*
 * Draws small scenes through the real OpenGL renderer and compares the pixels read back, together
 * with the renderer's counters, against values worked out by hand. A test records sprite shapes
 * into a DrawList under a pixel-sized view, draws it into a render target or the window, and
 * probes single pixels with y counted from the bottom. The fixture borrows one renderer from a
 * shared context, so counters and live textures carry over between tests, and checks on them
 * compare differences instead of absolute values. Tests that draw directly to the window or a
 * target open the frame first and choose the target before clearing and drawing.
 */
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteGeometry.h"
#include "tests/engine/render/GlTestContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <filesystem>

namespace lt {
namespace {

using test::near;
using test::Pixel;
using test::pixelAt;

// Holds what the tests share: a pointer to the context's renderer and a helper that turns one
// shape into one mesh of the list.
class GlRendererTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so without a window or a working
    // renderer the tests report the context's error instead of dereferencing a null renderer.
    void SetUp() override {
        auto& ctx = test::GlTestContext::get();
        ASSERT_TRUE(ctx.window) << ctx.error;
        ASSERT_TRUE(ctx.renderer->ok());
        renderer = ctx.renderer.get();
    }
    // Records a sprite shape with the material of its texture.
    void add(DrawList& list, const SpriteShape& shape, SortKey key = {}, BlendMode blend = BlendMode::Alpha) {
        MeshBuilder m;
        appendSprite(m, shape);
        Material mat;
        // A shape without a sprite leaves the texture null, which draws it in its plain colour.
        if (shape.sprite) mat.texture = shape.sprite->texture;
        mat.blend = blend;
        list.addMesh(mat, key, m);
    }
    // Borrowed from the shared context and not owned here; it is set again before each test.
    GlRenderer* renderer = nullptr;
};

constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// 2x2 picture: red top-left, green top-right, blue bottom-left, white bottom-right (rows top first).
TexturePtr quadrants() {
    Image img(2, 2);
    // Four RGBA texels in storage order, top row first: red, green, then blue, white.
    const std::uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::copy(px, px + 16, img.pixels.begin());
    auto t = std::make_shared<Texture>(std::move(img));
    // Point filtering keeps each quadrant one solid colour when it is magnified, so the tests can
    // ask for exact pixels right up to an edge.
    t->filter = FilterMode::Point;
    return t;
}

// The 2x2 picture fills 32x32 pixels from (16, 8), so each texel becomes a 16x16 block. Pixel (20,
// 36) is in the left half (16..32) and the upper half (24..40), which makes it red; a flipped
// picture would show blue there.
TEST_F(GlRendererTest, DrawsASpriteAndAColourWhereTheyArePlaced) {
    auto sprite = Sprite::fromTexture(quadrants());
    DrawList list;
    list.addView(test::pixelView(64, 64));
    SpriteShape s;
    s.sprite = sprite.get();
    s.rect = {16, 8, 32, 32};
    add(list, s);
    SpriteShape plain;
    plain.rect = {0, 48, 16, 16};
    plain.color = {1, 0.5f, 0, 1};
    add(list, plain);
    const Image img = test::renderToImage(list, 64, 64);
    ASSERT_EQ(img.width, 64);
    EXPECT_EQ(pixelAt(img, 20, 36), kRed);
    EXPECT_EQ(pixelAt(img, 44, 36), kGreen);
    EXPECT_EQ(pixelAt(img, 20, 12), kBlue);
    EXPECT_EQ(pixelAt(img, 44, 12), kWhite);
    EXPECT_EQ(pixelAt(img, 15, 20), kBlack); // just left of the sprite
    EXPECT_EQ(pixelAt(img, 16, 20), kBlue);  // its first column
    // The sprite covers rows 8 up to but not including 40, so row 40 is the first one outside it.
    EXPECT_EQ(pixelAt(img, 30, 40), kBlack); // just above it
    // Half of 255 is 127.5, which may round either way, hence the tolerance of one.
    EXPECT_TRUE(near(pixelAt(img, 8, 56), {255, 128, 0, 255}, 1));
    EXPECT_EQ(pixelAt(img, 8, 40), kBlack);
}

TEST_F(GlRendererTest, WindowAndTargetReadBackTopRowFirst) {
    // Red in the bottom-left corner of the window must read back at the bottom of the image.
    renderer->beginFrame();
    const IVec2 size = renderer->targetSize();
    ASSERT_EQ(size, IVec2(64, 128));
    renderer->clear(Color::black());
    DrawList list;
    list.addView(test::pixelView(size.x, size.y));
    SpriteShape s;
    s.rect = {0, 0, 8, 8};
    s.color = Color::red();
    add(list, s);
    renderer->draw(list);
    const Image img = renderer->readPixels();
    ASSERT_EQ(img.height, 128);
    EXPECT_EQ(pixelAt(img, 2, 2), kRed);
    EXPECT_EQ(pixelAt(img, 2, 120), kBlack);
    // This reads the stored rows directly: row 125 of 128 is the third from the bottom, the same
    // pixel as (2, 2) above. It ties the bottom-up probes to the top-first storage.
    EXPECT_EQ(img.at(2, 125)[0], 255); // row 125 from the top is near the bottom
    // Closes the frame opened by beginFrame, so the next test on the shared renderer starts from a
    // finished one.
    renderer->present();
}

TEST_F(GlRendererTest, NineSliceCornersKeepTheirPixels) {
    // 9x9 picture: 3-pixel red corners, green edges, blue middle.
    Image img(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            // A texel on an outer column and an outer row is a corner, on just one of them an
            // edge, on neither the middle.
            const bool ex = x < 3 || x > 5, ey = y < 3 || y > 5;
            const Pixel p = ex && ey ? kRed : (ex || ey) ? kGreen : kBlue;
            for (int c = 0; c < 4; ++c) img.at(x, y)[c] = std::uint8_t(p[c]);
        }
    auto tex = std::make_shared<Texture>(std::move(img));
    tex->filter = FilterMode::Point;
    auto sprite = Sprite::fromTexture(tex);
    // The border matches the 3-texel corners of the picture, so the slice lines fall exactly on
    // the colour changes.
    sprite->border = {3, 3, 3, 3};
    DrawList list;
    list.addView(test::pixelView(64, 40));
    SpriteShape s;
    s.sprite = sprite.get();
    s.type = ImageType::Sliced;
    // The panel spans x 2..62 and y 2..32, so its corners take x 2..5 and 59..62, y 2..5 and
    // 29..32.
    s.rect = {2, 2, 60, 30};
    add(list, s);
    const Image out = test::renderToImage(list, 64, 40);
    // The probes sit on both sides of the slice lines: (4, 4) is the last red pixel of its corner
    // and (5, 5) the first blue one. Plain stretching would make a texel about 6.7 pixels wide and
    // leave (5, 5) red.
    for (auto [x, y] : {std::pair{2, 2}, {4, 4}, {61, 31}, {59, 29}, {2, 31}, {61, 2}}) EXPECT_EQ(pixelAt(out, x, y), kRed) << x << "," << y;
    for (auto [x, y] : {std::pair{5, 5}, {58, 28}, {30, 16}}) EXPECT_EQ(pixelAt(out, x, y), kBlue) << x << "," << y;
    for (auto [x, y] : {std::pair{30, 3}, {30, 30}, {3, 16}, {60, 16}}) EXPECT_EQ(pixelAt(out, x, y), kGreen) << x << "," << y;
}

TEST_F(GlRendererTest, TiledImageRepeatsThePictureEitherWay) {
    // The repeating texture path (one quad, sampler repeats) and the cut-tile path (sprite inside a
    // larger texture) must give the same stripes: red, green every 4 pixels.
    auto stripes = [](int width) {
        Image img(width, 1);
        for (int x = 0; x < width; ++x) {
            const Pixel p = x % 2 == 0 ? kRed : kGreen;
            for (int c = 0; c < 4; ++c) img.at(x, 0)[c] = std::uint8_t(p[c]);
        }
        auto t = std::make_shared<Texture>(std::move(img));
        t->filter = FilterMode::Point;
        return t;
    };
    auto repeating = stripes(2);
    // The sprite covers this whole texture, so the sampler itself can repeat it across a single
    // quad.
    repeating->wrap = WrapMode::Repeat;
    // Here the sprite is only the left half of the texture. Letting the sampler run on would read
    // texels outside the sprite, so the tiles have to be cut as geometry.
    auto wide = stripes(4);
    for (SpritePtr sprite : {Sprite::fromTexture(repeating), Sprite::fromTexture(wide)}) {
        sprite->rect = {0, 0, 2, 1};
        DrawList list;
        list.addView(test::pixelView(32, 8));
        SpriteShape s;
        s.sprite = sprite.get();
        s.type = ImageType::Tiled;
        s.pixelScale = 4; // each picture pixel is a 4x4 block
        // A tile is 2 texels at scale 4, or 8 pixels wide, so 30 pixels hold three whole tiles and
        // a cut one: columns 24..27 are red and 28..29 green. The uneven width checks that the
        // last tile is cut and not squeezed.
        s.rect = {0, 0, 30, 8};
        add(list, s);
        const Image out = test::renderToImage(list, 32, 8);
        for (int x = 0; x < 30; ++x) EXPECT_EQ(pixelAt(out, x, 6), (x / 4) % 2 == 0 ? kRed : kGreen) << x;
        // Column 31 lies past the shape's right edge at 30 and must keep the clear colour.
        EXPECT_EQ(pixelAt(out, 31, 6), kBlack);
    }
}

TEST_F(GlRendererTest, RadialFillAndScissorLimitWhatIsDrawn) {
    DrawList list;
    list.addView(test::pixelView(40, 40));
    SpriteShape s;
    s.rect = {0, 0, 40, 40};
    s.type = ImageType::Filled;
    s.fillMethod = FillMethod::Radial360;
    // The four probes below take one pixel from each quarter, so a wrong start or direction lights
    // a different one.
    s.fillAmount = 0.25f; // clockwise from the bottom: the lower-left quarter
    add(list, s);
    Image out = test::renderToImage(list, 40, 40);
    EXPECT_EQ(pixelAt(out, 10, 10), kWhite);
    EXPECT_EQ(pixelAt(out, 30, 10), kBlack);
    EXPECT_EQ(pixelAt(out, 10, 30), kBlack);
    EXPECT_EQ(pixelAt(out, 30, 30), kBlack);

    // A clip rectangle keeps a full-target quad to exactly its pixels, in a target and in the window
    // (whose rows are stored the other way up).
    for (bool window : {false, true}) {
        DrawList clipped;
        clipped.addView(test::pixelView(40, 40));
        clipped.setClip({10, 20, 8, 6});
        SpriteShape full;
        full.rect = {0, 0, 40, 40};
        full.color = Color::red();
        add(clipped, full);
        if (window) {
            renderer->beginFrame();
            renderer->clear(Color::black());
            RenderView v = test::pixelView(40, 40);
            // The window is larger than 40x40, so the viewport pins the view to its lower-left
            // corner at one unit per pixel, and the same clip numbers apply as in the target.
            v.viewport = {0, 0, 40, 40};
            // The list is recorded afresh for the window, so the view, the clip and the quad all
            // have to be given again, with the clip set before the quad it should limit.
            clipped.clear();
            clipped.addView(v);
            clipped.setClip({10, 20, 8, 6});
            add(clipped, full);
            renderer->draw(clipped);
            out = renderer->readPixels();
        } else {
            out = test::renderToImage(clipped, 40, 40);
        }
        int red = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (pixelAt(out, x, y) == kRed) {
                    ++red;
                    EXPECT_TRUE(x >= 10 && x < 18 && y >= 20 && y < 26) << x << "," << y;
                }
        // The clip is 8 by 6 pixels, so 48 red ones are expected. With the bounds check in the
        // loop, this count shows that the whole clip area is filled and nothing outside it.
        EXPECT_EQ(red, 48) << (window ? "window" : "target");
    }
}

TEST_F(GlRendererTest, TransparentEdgesDoNotFringeWhenMagnified) {
    // Opaque red middle inside fully transparent GREEN texels: with straight alpha, bilinear filtering
    // would blend green into the edge.
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The opaque part is the middle 2x2 texels of the 4x4 picture, so there is a
            // transparent texel on every side to filter against.
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            std::uint8_t* p = img.at(x, y);
            p[0] = inside ? 255 : 0;
            p[1] = inside ? 0 : 255;
            p[2] = 0;
            p[3] = inside ? 255 : 0;
        }
    auto sprite = Sprite::fromTexture(std::make_shared<Texture>(std::move(img)));
    DrawList list;
    list.addView(test::pixelView(64, 64));
    SpriteShape s;
    s.sprite = sprite.get();
    s.rect = {0, 0, 64, 64};
    add(list, s);
    const Image out = test::renderToImage(list, 64, 64, Color::white());
    int edge = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Pixel p = pixelAt(out, x, y);
            // Correct red over white lowers green and blue equally. With straight alpha, halfway
            // between a red and a green texel gives colour (0.5, 0.5, 0) at alpha 0.5, and over
            // white that is about 191 green against 128 blue, a difference far above the limit of
            // 2.
            ASSERT_LE(std::abs(p[1] - p[2]), 2) << "green fringe at " << x << "," << y;
            // Counts partly covered pixels, so the test cannot pass on an empty picture or a hard
            // edge, where green and blue are equal as well.
            if (p[1] < 250 && p[1] > 5) ++edge;
        }
    EXPECT_GT(edge, 0); // there is a soft edge, and it is red over white only
}

TEST_F(GlRendererTest, RenderTargetDrawsAsATextureTheRightWayUp) {
    auto& r = *renderer;
    r.beginFrame();
    RenderTargetPtr inner = r.createRenderTarget(16, 16);
    ASSERT_TRUE(inner);
    // Keeps the border between the two halves sharp when the 16x16 picture is drawn at twice its
    // size.
    inner->texture()->filter = FilterMode::Point;
    r.setTarget(inner.get());
    r.clear(Color::blue());
    DrawList top;
    top.addView(test::pixelView(16, 16));
    SpriteShape s;
    // Red fills the upper half only (y 8..16) over the blue clear, so the picture is different
    // upside down. Doubled in size, red belongs in rows 16..32 and blue below.
    s.rect = {0, 8, 16, 8};
    s.color = Color::red();
    add(top, s);
    r.draw(top);

    auto sprite = Sprite::fromTexture(inner->texture());
    DrawList list;
    list.addView(test::pixelView(32, 32));
    SpriteShape whole;
    whole.sprite = sprite.get();
    whole.rect = {0, 0, 32, 32};
    add(list, whole);
    // Read after the target has been drawn into and before it is sampled, so an upload caused by
    // using it as a texture would show in the difference.
    const std::uint64_t uploads = r.stats().textureUploads;
    const Image out = test::renderToImage(list, 32, 32);
    EXPECT_EQ(pixelAt(out, 16, 28), kRed);
    EXPECT_EQ(pixelAt(out, 16, 4), kBlue);
    EXPECT_EQ(r.stats().textureUploads, uploads); // drawn from the GPU copy, never re-uploaded
}

TEST_F(GlRendererTest, TexturesReuploadOnNewPixelsAndHonourFilterChanges) {
    auto& r = *renderer;
    Image img(2, 1);
    const std::uint8_t px[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(px, px + 8, img.pixels.begin());
    auto tex = std::make_shared<Texture>(img);
    tex->filter = FilterMode::Point;
    auto sprite = Sprite::fromTexture(tex);
    // Records a new list on each call and captures the sprite variable by reference, so later
    // changes to the texture, or another sprite assigned to it, show in the next call. The picture
    // is 32 pixels wide, 16 for each texel.
    auto frame = [&] {
        DrawList list;
        list.addView(test::pixelView(32, 4));
        SpriteShape s;
        s.sprite = sprite.get();
        s.rect = {0, 0, 32, 4};
        add(list, s);
        return test::renderToImage(list, 32, 4);
    };
    // The counter runs on across tests, so the checks below are relative to this value.
    const std::uint64_t before = r.stats().textureUploads;
    EXPECT_EQ(pixelAt(frame(), 14, 2), kRed);
    frame();
    EXPECT_EQ(r.stats().textureUploads, before + 1); // once, not per draw

    tex->filter = FilterMode::Bilinear; // no new pixels: a sampler change only
    // The texel centres lie at x 8 and 24, and pixel 14 has its centre at 14.5, about 0.41 of the
    // way between them. Point filtering gives pure red there, while bilinear gives roughly 151 red
    // and 104 blue.
    const Pixel soft = pixelAt(frame(), 14, 2);
    EXPECT_GT(soft[2], 10);
    EXPECT_LT(soft[0], 250);
    EXPECT_EQ(r.stats().textureUploads, before + 1);

    Image green(2, 1);
    for (int x = 0; x < 2; ++x) green.at(x, 0)[1] = green.at(x, 0)[3] = 255;
    tex->setImage(green);
    EXPECT_EQ(pixelAt(frame(), 14, 2), kGreen);
    EXPECT_EQ(r.stats().textureUploads, before + 2);

    // Released textures give their GPU copy back at the end of the frame.
    r.present();
    // Taken after present, so textures released earlier are already gone from the count and only
    // the release below can change it.
    const std::size_t live = r.liveTextureCount();
    // The sprite holds a reference to its texture too, so both handles have to go before the
    // texture is really released.
    sprite.reset();
    tex.reset();
    r.beginFrame();
    r.present();
    EXPECT_EQ(r.liveTextureCount(), live - 1);

    // So do frames that are never shown (drawn offscreen, as a headless run draws).
    auto offscreen = std::make_shared<Texture>(green);
    auto offscreenSprite = Sprite::fromTexture(offscreen);
    // Points the frame lambda at the new texture, which brings the live count from live - 1 back
    // to live once it is drawn.
    sprite = offscreenSprite;
    frame();
    r.endFrame();
    EXPECT_EQ(r.liveTextureCount(), live);
    // Three handles lead to this texture: two to the sprite and one to the texture itself. While
    // one of them remained, the count would not drop.
    sprite.reset();
    offscreenSprite.reset();
    offscreen.reset();
    r.beginFrame();
    r.endFrame();
    EXPECT_EQ(r.liveTextureCount(), live - 1);
}

// The upper view clears after the lower one, so a clear that ignored the viewport would turn the
// lower half blue.
TEST_F(GlRendererTest, ViewsClearAndDrawInTheirOwnViewport) {
    DrawList list;
    RenderView lower = test::pixelView(20, 10);
    lower.viewport = {0, 0, 20, 10};
    lower.clearColor = Color::red();
    RenderView upper = test::pixelView(20, 10);
    upper.viewport = {0, 10, 20, 10};
    upper.clearColor = Color::blue();
    list.addView(lower);
    list.addView(upper);
    SpriteShape s;
    s.rect = {0, 0, 4, 4};
    // The view added last is the current one, so the quad's (0, 0) is the corner of the upper
    // viewport. The red pixel at (2, 2) confirms that it did not land in the lower view.
    add(list, s); // in the upper view: lands at y 10..14
    const Image out = test::renderToImage(list, 20, 20);
    EXPECT_EQ(pixelAt(out, 10, 5), kRed);
    EXPECT_EQ(pixelAt(out, 10, 17), kBlue);
    EXPECT_EQ(pixelAt(out, 2, 12), kWhite);
    EXPECT_EQ(pixelAt(out, 2, 2), kRed);
}

TEST_F(GlRendererTest, CustomShadersReadTheirParametersAndBadOnesFallBack) {
    ShaderSource src;
    src.name = "param colour";
    src.vertex = R"(
in vec3 a_position;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * vec4(a_position, 1.0); }
)";
    // Reads the second parameter and not the first, so the test also notices values that arrive at
    // the wrong index.
    src.fragment = R"(
uniform vec4 u_params[4];
out vec4 o_color;
void main() { o_color = u_params[1]; }
)";
    const ShaderId id = renderer->createShader(src);
    ASSERT_NE(id, kSpriteShader);
    // Only the fragment stage is spoiled; the vertex stage stays valid, so the fallback is due to
    // that one failing stage. The caller gets the sprite shader's id back and can still draw with
    // it.
    ShaderSource broken = src;
    broken.fragment = "this is not GLSL";
    EXPECT_EQ(renderer->createShader(broken), kSpriteShader);

    DrawList list;
    list.addView(test::pixelView(8, 8));
    MeshBuilder m;
    SpriteShape s;
    s.rect = {0, 0, 8, 8};
    appendSprite(m, s);
    Material mat;
    mat.shader = id;
    mat.params.values[1] = {0, 1, 0, 1};
    list.addMesh(mat, {}, m);
    EXPECT_EQ(pixelAt(test::renderToImage(list, 8, 8), 4, 4), kGreen);
}

TEST_F(GlRendererTest, FullResolutionTargetSavesAsPng) {
    auto& r = *renderer;
    r.beginFrame();
    RenderTargetPtr target = r.createRenderTarget(1080, 2340);
    ASSERT_TRUE(target);
    r.setTarget(target.get());
    r.clear(Color::hex(0xFFF6E5));
    DrawList list;
    list.addView(test::pixelView(1080, 2340));
    SpriteShape s;
    // The quad ends exactly at the target's top-right corner, x 1080 and y 2340, so the probe at
    // (1079, 2339) reads its very last pixel. A target cut to the much smaller window would miss
    // it.
    s.rect = {1000, 2300, 80, 40};
    s.color = Color::hex(0xFF8A3D);
    add(list, s);
    r.draw(list);
    const Image img = r.readPixels();
    ASSERT_EQ(img.width, 1080);
    ASSERT_EQ(img.height, 2340);
    EXPECT_EQ(pixelAt(img, 1079, 2339), (Pixel{0xFF, 0x8A, 0x3D, 255}));
    EXPECT_EQ(pixelAt(img, 0, 0), (Pixel{0xFF, 0xF6, 0xE5, 255}));

    const auto path = std::filesystem::temp_directory_path() / "lt_render_full.png";
    // The target is still the current one, so the saved file must hold the same pixels as the
    // image read above; the comparison below checks the round trip through PNG.
    ASSERT_TRUE(saveScreenshot(r, path.string()));
    const Image back = loadImageFile(path.string());
    // The picture is already in memory, so the file can go before the checks, and a failing check
    // leaves nothing behind.
    std::filesystem::remove(path);
    EXPECT_EQ(back.width, 1080);
    EXPECT_EQ(back.pixels, img.pixels);
    // Goes back to the window before the target is destroyed at the end of the test, because later
    // tests use the same renderer.
    r.setTarget(nullptr);

    // A size of zero, or a width of 1048576, yields a null target instead of a usable one.
    EXPECT_FALSE(r.createRenderTarget(0, 10));
    EXPECT_FALSE(r.createRenderTarget(1 << 20, 10));
}

// Opaque pictures under opaque tints draw without blending, and a clear that a first full-screen opaque picture
// hides is skipped; anything translucent, smaller or tinted still shows the clear colour where it should.
TEST_F(GlRendererTest, OpaqueCoversSkipBlendingAndTheClearTheyHide) {
    const Color background{0, 0, 1, 1};
    struct Case {
        const char* what;
        std::array<std::uint8_t, 4> texel;
        float tintAlpha;
        Rect rect;
        // Expected increases of the renderer's counters for this one picture: a hidden clear
        // counts 0, and a batch that has to blend adds nothing to opaqueBatches.
        std::uint64_t clears, opaqueBatches;
        Pixel centre, corner;
    };
    // The blended rows follow from red over the blue clear: at alpha 0.5 both channels come to
    // about 128, and a texel alpha of 128 out of 255 leaves 127 of the blue. The smaller picture
    // needs its clear because pixel (1, 1) lies outside it.
    const Case cases[] = {
        {"opaque, full screen", {255, 0, 0, 255}, 1.f, {0, 0, 32, 32}, 0, 1, kRed, kRed},
        {"opaque, reaching past the edges", {255, 0, 0, 255}, 1.f, {-8, -8, 48, 48}, 0, 1, kRed, kRed},
        {"opaque, smaller", {255, 0, 0, 255}, 1.f, {8, 8, 16, 16}, 1, 1, kRed, {0, 0, 255, 255}},
        {"half-transparent tint", {255, 0, 0, 255}, 0.5f, {0, 0, 32, 32}, 1, 0, {128, 0, 128, 255}, {128, 0, 128, 255}},
        {"half-transparent texels", {255, 0, 0, 128}, 1.f, {0, 0, 32, 32}, 1, 0, {128, 0, 127, 255}, {128, 0, 127, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sprite = Sprite::fromTexture(test::solidTexture(2, 2, c.texel));
        DrawList list;
        list.addView(test::pixelView(32, 32));
        SpriteShape s;
        s.sprite = sprite.get();
        s.rect = c.rect;
        s.color = {1, 1, 1, c.tintAlpha};
        add(list, s);
        // A copy of the running totals, taken just before the draw so that the differences cover
        // this picture alone.
        const RenderStats before = renderer->stats();
        const Image img = test::renderToImage(list, 32, 32, background);
        EXPECT_EQ(renderer->stats().clears - before.clears, c.clears);
        EXPECT_EQ(renderer->stats().opaqueBatches - before.opaqueBatches, c.opaqueBatches);
        EXPECT_TRUE(near(pixelAt(img, 16, 16), c.centre, 2)) << int(pixelAt(img, 16, 16)[0]) << "," << int(pixelAt(img, 16, 16)[2]);
        EXPECT_TRUE(near(pixelAt(img, 1, 1), c.corner, 2));
    }
}

// A rounded panel's opaque middle is drawn without blending, an invisible hit area not at all, and the
// background not where opaque rectangles drawn later hide it; the picture is the one plain blending of
// everything gives, to the bit.
TEST_F(GlRendererTest, BlendingShortcutsPaintThePixelsOfPlainBlending) {
    Image ring(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint8_t* p = ring.at(x, y);
            p[0] = std::uint8_t(40 + 15 * x), p[1] = 180, p[2] = std::uint8_t(30 + 18 * y);
            // The outer two texels on each side get varying translucent alphas and the rest is
            // opaque, so the panel needs blending at its rim only.
            p[3] = x < 2 || y < 2 || x >= 10 || y >= 10 ? std::uint8_t(60 + 10 * (x + y)) : 255;
        }
    auto panel = Sprite::fromTexture(std::make_shared<Texture>(ring));
    // The border is two texels wider than the translucent rim. Filtering at the edge of the middle
    // slice therefore still reads opaque texels only, and the middle can be drawn without
    // blending.
    panel->border = {4, 4, 4, 4};
    Image stripes(4, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x) {
            std::uint8_t* p = stripes.at(x, y);
            // The colours change from row to row and column to column, so a background cut into
            // pieces and sampled slightly differently would show in the comparison.
            p[0] = std::uint8_t(4 * y), p[1] = std::uint8_t(255 - 4 * y), p[2] = std::uint8_t(60 * x), p[3] = 255;
        }
    auto background = Sprite::fromTexture(std::make_shared<Texture>(stripes));

    // Draws the same scene with the given shader and returns the picture with the number of opaque
    // batches it took; the shader is the only thing that differs between the two runs.
    auto draw = [&](ShaderId shader) {
        DrawList list;
        list.addView(test::pixelView(96, 96));
        auto record = [&](const SpriteShape& shape, std::uint32_t order) {
            MeshBuilder m;
            appendSprite(m, shape);
            Material mat = Material::textured(shape.sprite ? shape.sprite->texture : nullptr);
            mat.shader = shader;
            // The order goes into the sort key, so the shapes are painted in the numbered sequence
            // and overlap the same way in both runs.
            list.addMesh(mat, {0, 0, order}, m);
        };
        record({.sprite = background.get(), .rect = {0, 0, 96, 96}}, 0);
        record({.sprite = panel.get(), .rect = {10, 14, 70, 61}, .type = ImageType::Sliced}, 1);
        record({.rect = {0, 0, 96, 40}, .color = {1, 1, 1, 0}}, 2); // an invisible hit area
        record({.sprite = panel.get(), .rect = {40, 5, 50, 30}, .color = {1, 0.8f, 0.9f, 1}, .type = ImageType::Sliced}, 3);
        // The clip spans x 20..50 and y 40..70 and the quad x 5..85 and y 50..90, so only x
        // 20..50, y 50..70 is painted. The background may be left out there, but not under the
        // rest of the quad.
        list.setClip({20, 40, 30, 30}); // an opaque colour whose scissor hides most of it
        record({.rect = {5, 50, 80, 40}, .color = {0.2f, 0.4f, 0.6f, 1}}, 4);
        list.clearClip();
        const RenderStats before = renderer->stats();
        Image img = test::renderToImage(list, 96, 96, Color::black());
        return std::pair{img, renderer->stats().opaqueBatches - before.opaqueBatches};
    };
    // The plain shader's run is the reference: it blends everything, which the count of zero
    // opaque batches confirms.
    const auto [plain, plainOpaque] = draw(test::plainSpriteShader());
    const auto [fast, fastOpaque] = draw(kSpriteShader);
    EXPECT_EQ(plainOpaque, 0u);
    EXPECT_EQ(fastOpaque, 4u); // the background (less what the others hide), both middles, the colour
    // Must hold before the loop, which indexes both pictures by the size of the first.
    ASSERT_EQ(fast.pixels.size(), plain.pixels.size());
    std::size_t differing = 0;
    // Adds up differing bytes instead of stopping at the first, so a failure tells how far the two
    // pictures are apart.
    for (std::size_t i = 0; i < fast.pixels.size(); ++i) differing += fast.pixels[i] != plain.pixels[i];
    EXPECT_EQ(differing, 0u);
}

} // namespace
} // namespace lt
