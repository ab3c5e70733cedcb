#include "engine/render/FrameDamage.h"
#include "engine/render/SpriteGeometry.h"
#include "tests/engine/render/GlTestContext.h"

#include <functional>

namespace lt {
namespace {

// Records an axis-aligned rectangle of the texture (or plain colour) into the current view.
void addRect(DrawList& list, const TexturePtr& texture, Rect rect, Color color = Color::white(),
             BlendMode blend = BlendMode::Alpha) {
    MeshBuilder m;
    SpriteShape s;
    std::shared_ptr<Sprite> sprite = texture ? Sprite::fromTexture(texture) : nullptr;
    s.sprite = sprite.get();
    s.rect = rect;
    s.color = color;
    appendSprite(m, s);
    Material mat;
    mat.texture = texture;
    mat.blend = blend;
    list.addMesh(mat, {}, m);
}

PixelRect rect(int x, int y, int w, int h) { return {x, y, w, h}; }

// The damage holds `core` (what changed) with at most two pixels more on any side, within the target.
::testing::AssertionResult around(const PixelRect& damage, const PixelRect& core, IVec2 size) {
    const PixelRect target{0, 0, size.x, size.y};
    const PixelRect inner = intersect(core, target);
    const PixelRect outer = intersect({core.x - 2, core.y - 2, core.width + 4, core.height + 4}, target);
    const bool holds = damage == unite(damage, inner) && outer == unite(outer, damage);
    if (holds && inner.empty() == damage.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "damage " << damage.x << "," << damage.y << " " << damage.width << "x"
                                         << damage.height << " around " << core.x << "," << core.y << " " << core.width
                                         << "x" << core.height;
}

// What FrameDamage reports for a change to a small frame of a still texture, a moving quad and a texture
// that changes; each case starts from the same first frame.
TEST(FrameDamageTest, ReportsTheRectangleAroundWhatChanged) {
    constexpr int W = 100, H = 200;
    auto still = test::solidTexture(2, 2, {10, 20, 30, 255});
    auto other = test::solidTexture(2, 2, {200, 20, 30, 255});
    struct Frame {
        Color clear{0, 0, 0, 1};
        IVec2 size{W, H};
        Vec2 mover{10, 10};
        Color tint = Color::white();
        bool inserted = false;
        std::optional<PixelRect> clip;
    };
    auto build = [&](const Frame& f, DrawList& list) {
        list.clear();
        list.addView(test::pixelView(f.size.x, f.size.y));
        addRect(list, still, {0, 100, 50, 50});
        addRect(list, nullptr, {f.mover.x, f.mover.y, 20, 20}, f.tint); // another material: its own batch
        if (f.inserted) addRect(list, other, {60, 60, 10, 10});
        if (f.clip) list.setClip(*f.clip);
        addRect(list, still, {70, 150, 10, 10});
        list.clearClip();
        list.finish();
    };
    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
        std::function<void()> between; // done between the frames, outside the list
        PixelRect damage;
    };
    const PixelRect all{0, 0, W, H};
    const Case cases[] = {
        {"nothing", [](Frame&) {}, {}, {}},
        {"a quad moves", [](Frame& f) { f.mover = {30, 14}; }, {}, unite(rect(10, 10, 20, 20), rect(30, 14, 20, 20))},
        {"a tint changes", [](Frame& f) { f.tint = {1, 0, 0, 1}; }, {}, rect(10, 10, 20, 20)},
        {"a batch comes between others", [](Frame& f) { f.inserted = true; }, {}, rect(60, 60, 10, 10)},
        {"a clip", [](Frame& f) { f.clip = PixelRect{0, 0, 75, 200}; }, {}, rect(70, 150, 10, 10)},
        {"the clear colour", [](Frame& f) { f.clear = {1, 1, 1, 1}; }, {}, all},
        {"the target's size", [](Frame& f) { f.size = {W, H + 1}; }, {}, {0, 0, W, H + 1}},
        {"new pixels in place", [](Frame&) {}, [&] { still->setImage(still->image()); }, unite(rect(0, 100, 50, 50), rect(70, 150, 10, 10))},
        {"drawn into (a render target's picture)", [](Frame&) {}, [&] { still->markDrawn(); }, unite(rect(0, 100, 50, 50), rect(70, 150, 10, 10))},
        {"invalidated", [](Frame&) {}, {}, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        DrawList list;
        Frame f;
        build(f, list);
        EXPECT_EQ(damage.update(list, f.clear, f.size), all) << "the first frame is drawn whole";
        c.change(f);
        if (c.between) c.between();
        if (std::string(c.what) == "invalidated") damage.invalidate();
        build(f, list);
        EXPECT_TRUE(around(damage.update(list, f.clear, f.size), c.damage, f.size));
        EXPECT_EQ(damage.update(list, f.clear, f.size), PixelRect{}) << "the same frame again";
    }
}

// Triangles added to a batch (a label growing by a letter) only damage what lies between the batch's
// unchanged ends; a camera whose view moves damages its part of the target.
TEST(FrameDamageTest, GrowingBatchesAndMovingViews) {
    auto glyphs = test::solidTexture(2, 2, {255, 255, 255, 255});
    auto build = [&](int letters, float eyeX, DrawList& list) {
        list.clear();
        list.addView(test::pixelView(100, 100));
        for (int i = 0; i < letters; ++i) addRect(list, glyphs, {float(10 * i + (i >= 2 ? 10 * (letters - 4) : 0)), 0, 8, 8});
        RenderView side = test::pixelView(100, 100);
        side.viewport = {50, 50, 50, 50};
        side.viewProjection = side.viewProjection * glm::translate(Mat4(1.f), Vec3(-eyeX, 0, 0));
        side.clearColor = Color{0, 0, 1, 1};
        list.addView(side);
        addRect(list, nullptr, {10, 10, 20, 20});
        list.finish();
    };
    FrameDamage damage;
    DrawList list;
    build(4, 0, list);
    damage.update(list, Color::black(), {100, 100});
    build(5, 0, list); // letters 0 and 1 stay, a new one comes at 20, those after move one place right
    EXPECT_TRUE(around(damage.update(list, Color::black(), {100, 100}), unite(rect(20, 0, 8, 8), rect(50, 0, 8, 8)), {100, 100}));
    build(5, 5, list); // the second camera looks elsewhere: its batch is new, its clear the same
    EXPECT_TRUE(around(damage.update(list, Color::black(), {100, 100}), unite(rect(55, 55, 10, 10), rect(52, 55, 10, 10)), {100, 100}));
}

// Frames of a small animated picture drawn with damage tracking (into the window itself, and through the
// renderer's own picture) and without: every frame the same to the bit. Parts move, stay, change texture in
// place, are clipped differently, grow, come from a render target drawn now and then, and one frame draws a
// second list over the first.
TEST(DamageTrackingTest, TrackedFramesArePixelForPixelTheFullRedraw) {
    auto& ctx = test::GlTestContext::get();
    ASSERT_TRUE(ctx.window) << ctx.error;
    GlRenderer& r = *ctx.renderer;
    r.beginFrame();
    const IVec2 size = r.targetSize();
    constexpr int kFrames = 13;
    const float moverX[kFrames] = {8, 8, 8, 10, 12.5f, 12.5f, 12.5f, 12.5f, 14, 14, 14, 14, 14};

    auto run = [&](DamageTracking mode, std::uint64_t& unchanged) {
        r.setDamageTracking(mode);
        // Fresh pictures for each run, so that every run sees the same changes.
        Image gradient(4, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 4; ++x) {
                std::uint8_t* p = gradient.at(x, y);
                p[0] = std::uint8_t(y * 4), p[1] = std::uint8_t(255 - y * 4), p[2] = std::uint8_t(x * 60), p[3] = 255;
            }
        auto background = std::make_shared<Texture>(gradient);
        auto changing = test::solidTexture(4, 4, {0, 200, 0, 160});
        auto glyphs = test::solidTexture(2, 2, {255, 255, 255, 255});
        RenderTargetPtr camera = r.createRenderTarget(8, 8);
        DrawList list, overlay, inner;
        std::vector<Image> frames;
        const std::uint64_t before = r.stats().unchangedFrames;
        for (int i = 0; i < kFrames; ++i) {
            if (i == 5) changing->setImage(test::solidTexture(4, 4, {200, 0, 0, 200})->image());
            r.beginFrame();
            if (i % 4 == 0) { // a camera drawing into its texture now and then
                r.setTarget(camera.get());
                r.clear(Color{float(i) / 12.f, 0.2f, 0.5f, 1});
                inner.clear();
                inner.addView(test::pixelView(8, 8));
                addRect(inner, nullptr, {float(i / 4), 2, 3, 3}, {1, 1, 0, 1});
                r.draw(inner);
            }
            r.setTarget(nullptr);
            r.clear(Color{0.1f, 0.1f, 0.1f, 1});
            list.clear();
            list.addView(test::pixelView(size.x, size.y));
            addRect(list, background, {0, 0, float(size.x), float(size.y)});
            addRect(list, nullptr, {4, 70, 56, 40}, Color::white()); // opaque: cut out of the background
            addRect(list, glyphs, {moverX[i], 20, 14, 14}, {0.3f, 0.4f, 1, 0.6f});
            addRect(list, changing, {30, 30, 12, 12});
            addRect(list, camera->texture(), {40, 8, 16, 16});
            list.setClip(i < 6 ? PixelRect{0, 80, 30, 20} : PixelRect{0, 80, 40, 24});
            addRect(list, nullptr, {2, 76, 50, 30}, {1, 0.5f, 0, 0.7f});
            list.clearClip();
            const int letters = i < 7 ? 3 : 4;
            for (int k = 0; k < letters; ++k) addRect(list, glyphs, {4.f + 7 * k, 112, 5, 8}, k == 1 && i >= 9 ? Color{1, 0, 1, 1} : Color{0, 0, 0, 1});
            if (i >= 3) {
                RenderView side = test::pixelView(size.x, size.y);
                side.viewport = i < 8 ? PixelRect{0, 0, 16, 16} : PixelRect{4, 2, 16, 16};
                side.clearColor = Color{0, 0, 1, 1};
                list.addView(side);
                addRect(list, nullptr, {8, 8, 20, 20}, {0, 1, 0, 1});
            }
            r.draw(list);
            if (i == 10) {
                overlay.clear();
                overlay.addView(test::pixelView(size.x, size.y));
                addRect(overlay, nullptr, {20, 40, 30, 50}, {1, 1, 1, 0.5f});
                r.draw(overlay);
            }
            frames.push_back(r.readPixels());
            r.present();
        }
        unchanged = r.stats().unchangedFrames - before;
        r.setDamageTracking(DamageTracking::Off);
        return frames;
    };
    std::uint64_t none = 0, direct = 0, throughPicture = 0;
    const auto full = run(DamageTracking::Off, none);
    const auto tracked = run(DamageTracking::On, direct);
    const auto pictured = run(DamageTracking::ThroughPicture, throughPicture);
    EXPECT_EQ(none, 0u);
    // Frames 1 and 2 repeat frame 0 and frame 12 frame 11 (which the overlay of frame 10 made a full redraw).
    EXPECT_EQ(direct, 3u);
    EXPECT_EQ(throughPicture, 3u);
    for (int i = 0; i < kFrames; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(full[i].pixels.size(), std::size_t(size.x) * size.y * 4);
        EXPECT_TRUE(tracked[i].pixels == full[i].pixels) << "drawn into the window";
        EXPECT_TRUE(pictured[i].pixels == full[i].pixels) << "drawn through the picture";
    }
}

} // namespace
} // namespace lt
