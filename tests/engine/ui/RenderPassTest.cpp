#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Clipper.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

#include <cmath>
#include <cstdlib>

namespace lt {
namespace {

TexturePtr solid(int w, int h, std::array<std::uint8_t, 4> rgba) {
    Image img(w, h);
    for (int i = 0; i < w * h; ++i) std::copy(rgba.begin(), rgba.end(), img.pixels.begin() + i * 4);
    auto t = std::make_shared<Texture>(std::move(img));
    t->filter = FilterMode::Point;
    return t;
}

class RenderPassTest : public test::UiFixture {
protected:
    // The batches' textures in drawing order.
    std::vector<const Texture*> drawnTextures() {
        std::vector<const Texture*> out;
        for (const Batch& b : scene->lastList().batches()) out.push_back(b.material->texture.get());
        return out;
    }
    SpriteRenderer* sprite(const std::string& name, TexturePtr tex, Vec3 pos, int order = 0) {
        SceneObject* o = engine().createObject(name);
        o->transform().setPosition(pos);
        auto* s = o->addComponent<SpriteRenderer>();
        s->sprite = Sprite::fromTexture(std::move(tex));
        s->sortingOrder = order;
        return s;
    }
    SceneCamera* camera() {
        SceneObject* o = engine().createObject("Main Camera");
        o->setTag("MainCamera");
        o->transform().setPosition({0, 0, -10});
        return o->addComponent<SceneCamera>();
    }
};

TEST_F(RenderPassTest, SpritesSortByOrderThenDistanceAndCanvasesDrawOnTop) {
    SceneCamera* cam = camera();
    auto a = solid(2, 2, {255, 0, 0, 255}), b = solid(2, 2, {0, 255, 0, 255}), c = solid(2, 2, {0, 0, 255, 255});
    auto d = solid(2, 2, {9, 9, 9, 255}), ui = solid(2, 2, {1, 1, 1, 255});
    sprite("Front", a, {0, 0, -1}, 0);
    sprite("Back", b, {0, 0, 5}, 0);
    sprite("OnTop", c, {0, 0, 3}, 1);
    sprite("Offscreen", d, {100, 0, 0}, 0); // far outside the 5-unit-high view
    SpriteRenderer* hiddenLayer = sprite("Hidden", d, {0, 0, 0}, 0);
    hiddenLayer->object().setLayer(3);
    cam->cullingMask = ~(1 << 3);
    panel("Overlay", nullptr, {0, 0}, {100, 100})->sprite = Sprite::fromTexture(ui);
    h.step();
    EXPECT_EQ(drawnTextures(), (std::vector<const Texture*>{b.get(), a.get(), c.get(), ui.get()}));
    EXPECT_EQ(scene->stats().spritesCulled, 1u);
    EXPECT_EQ(SceneCamera::main(engine()), cam);
    // The camera's conversions: the screen centre is the camera's axis.
    const Vec3 w = cam->screenToWorldPoint({540, 1170, 10});
    EXPECT_NEAR(w.x, 0, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
    EXPECT_NEAR(cam->worldToScreenPoint({0, 5, 0}).y, 2340, 1e-2f); // orthographic size 5: the top edge
}

TEST_F(RenderPassTest, CachedGeometryFollowsEveryChange) {
    UiImage* img = panel("Panel", nullptr, {0, 0}, {100, 100}, Color::red());
    h.step();
    auto firstVertex = [&] { return scene->lastList().vertices().front(); };
    EXPECT_EQ(firstVertex().color, (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(firstVertex().position, Vec3(490, 1120, 0));
    img->color = Color::blue();
    h.step();
    EXPECT_EQ(firstVertex().color, (Rgba8{0, 0, 255, 255}));
    img->rectTransform()->anchoredPosition = {10, 0};
    h.step();
    EXPECT_EQ(firstVertex().position, Vec3(500, 1120, 0));
    img->rectTransform()->sizeDelta = {200, 100};
    h.step();
    EXPECT_EQ(firstVertex().position, Vec3(450, 1120, 0));
    img->transform().setLocalScale({2, 1, 1});
    h.step();
    EXPECT_EQ(firstVertex().position, Vec3(350, 1120, 0));
    // A canvas group's alpha reaches the vertices; disabling the graphic removes it.
    auto* group = img->object().addComponent<CanvasGroup>();
    group->alpha = 0.5f;
    h.step();
    EXPECT_EQ(firstVertex().color.a, 128);
    img->setEnabled(false);
    h.step();
    EXPECT_EQ(scene->lastList().commandCount(), 0u);
    // Texts rebuild when their string changes.
    auto* t = rect("Label", nullptr, {0, 0}, {600, 100})->addComponent<Text>();
    t->text = "一";
    h.step();
    const auto one = scene->lastList().indices().size();
    t->text = "一二三";
    h.step();
    EXPECT_EQ(scene->lastList().indices().size(), one * 3);
}

TEST_F(RenderPassTest, CameraCanvasFillsItsCameraViewForDrawingAndHits) {
    SceneCamera* cam = camera();
    cam->transform().setPosition({3, 2, -10}); // the canvas follows the camera wherever it is
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Handle<SceneCamera>(cam);
    panel("Panel", nullptr, {270, 0}, {100, 100});
    h.step();
    // Still 1080 x 2340 units over the screen, so screen pixels find the same places as on an overlay.
    EXPECT_TRUE(events->isPointerOverUI(at({270 + 45, 0})));
    EXPECT_FALSE(events->isPointerOverUI(at({270 + 55, 0})));
    EXPECT_FALSE(events->isPointerOverUI(at({0, 0})));
    // Drawn in the camera's view, not in an overlay view.
    ASSERT_EQ(scene->lastList().views().size(), 1u);
    const Vec3 w = scene->lastList().vertices().front().position;
    const Vec3 screen = cam->worldToScreenPoint(w);
    EXPECT_NEAR(screen.x, 540 + 220, 0.05f);
    EXPECT_NEAR(screen.y, 1170 - 50, 0.05f);
    EXPECT_NEAR(screen.z, canvas->planeDistance, 1e-3f);
}

// --- Pixels, through the GL renderer on Mesa's offscreen driver ---

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
    static Gl& get() {
        static Gl g = [] {
            Gl r;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            WindowConfig cfg;
            cfg.width = 64;
            cfg.height = 64;
            cfg.hidden = true;
            cfg.vsync = false;
            r.window = Window::create(cfg, &r.error);
            if (r.window) r.renderer = std::make_unique<GlRenderer>(*r.window);
            return r;
        }();
        return g;
    }
};

using Px = std::array<int, 4>;

class CanvasPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Gl& gl = Gl::get();
        ASSERT_TRUE(gl.window) << gl.error;
        ASSERT_TRUE(gl.renderer->ok());
        registerUiTypes(h.engine());
        installUi(h.engine());
        scene = &installSceneRenderer(h.engine(), *gl.renderer);
        scene->backgroundColor = Color::black();
    }
    // The renderer keeps a raw pointer to its current target: let go of ours before it is freed.
    void TearDown() override {
        if (Gl::get().renderer) Gl::get().renderer->setTarget(nullptr);
    }
    void screen(int w, int hgt, float scale) {
        h.engine().screen().width = w;
        h.engine().screen().height = hgt;
        target = Gl::get().renderer->createRenderTarget(w, hgt);
        scene->setTarget(target);
        root = h.engine().createObject("Canvas");
        root->addComponent<Canvas>();
        auto* s = root->addComponent<CanvasScaler>();
        s->uiScaleMode = ScaleMode::ConstantPixelSize;
        s->scaleFactor = scale;
    }
    // An image with its lower-left corner at (x, y) canvas units from the canvas's lower-left.
    UiImage* image(SceneObject* parent, float x, float y, float w, float hgt) {
        SceneObject* o = h.engine().createObject("Image", parent ? parent : root);
        RectTransform& rt = rectTransformOf(*o);
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {x, y};
        rt.sizeDelta = {w, hgt};
        return o->addComponent<UiImage>();
    }
    Image draw() {
        h.step();
        Gl::get().renderer->setTarget(target.get());
        return Gl::get().renderer->readPixels();
    }
    static Px at(const Image& img, int x, int y) {
        const std::uint8_t* p = img.at(x, img.height - 1 - y);
        return {p[0], p[1], p[2], p[3]};
    }
    static bool near(Px a, Px b, int tol = 4) {
        for (int i = 0; i < 4; ++i)
            if (std::abs(a[i] - b[i]) > tol) return false;
        return true;
    }
    Harness h;
    SceneRenderer* scene = nullptr;
    RenderTargetPtr target;
    SceneObject* root = nullptr;
};

constexpr Px kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

TEST_F(CanvasPixelTest, DrawsColoursSpritesSlicesAndFillsWhereTheyArePlaced) {
    screen(200, 200, 2); // canvas of 100 x 100 units at 2 pixels each
    image(nullptr, 5, 5, 20, 10)->color = Color::red();   // pixels 10..50 x 10..30
    // A 9 x 9 nine-slice picture: blue 3-pixel corners, green edges, white middle.
    Image nine(9, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool ex = x < 3 || x > 5, ey = y < 3 || y > 5;
            const std::array<std::uint8_t, 4> c = ex && ey ? std::array<std::uint8_t, 4>{0, 0, 255, 255}
                                                  : ex || ey ? std::array<std::uint8_t, 4>{0, 255, 0, 255}
                                                             : std::array<std::uint8_t, 4>{255, 255, 255, 255};
            std::copy(c.begin(), c.end(), nine.at(x, y));
        }
    auto nineTex = std::make_shared<Texture>(std::move(nine));
    nineTex->filter = FilterMode::Point;
    auto nineSprite = Sprite::fromTexture(nineTex);
    nineSprite->border = {3, 3, 3, 3};
    UiImage* sliced = image(nullptr, 40, 5, 45, 15); // pixels 80..170 x 10..40
    sliced->sprite = nineSprite;
    sliced->type = ImageType::Sliced;
    // A quarter of a radial fill from the bottom, clockwise: the lower-left quadrant.
    UiImage* radial = image(nullptr, 10, 50, 40, 40); // pixels 20..100 x 100..180
    radial->type = ImageType::Filled;
    radial->fillMethod = FillMethod::Radial360;
    radial->fillOrigin = 0;
    radial->fillAmount = 0.25f;
    const Image img = draw();
    ASSERT_EQ(img.width, 200);
    EXPECT_TRUE(near(at(img, 12, 12), kRed));
    EXPECT_TRUE(near(at(img, 48, 28), kRed));
    EXPECT_TRUE(near(at(img, 52, 12), kBlack));
    EXPECT_TRUE(near(at(img, 12, 32), kBlack));
    // Corners keep their 3 sprite pixels = 3 canvas units = 6 screen pixels, however wide the image.
    EXPECT_TRUE(near(at(img, 81, 11), kBlue));
    EXPECT_TRUE(near(at(img, 85, 15), kBlue));
    EXPECT_TRUE(near(at(img, 87, 11), kGreen)); // the bottom edge starts right after the corner
    EXPECT_TRUE(near(at(img, 168, 38), kBlue));
    EXPECT_TRUE(near(at(img, 125, 25), kWhite));
    EXPECT_TRUE(near(at(img, 81, 25), kGreen));
    // The fill: lower-left quadrant only.
    EXPECT_TRUE(near(at(img, 40, 120), kWhite));
    EXPECT_TRUE(near(at(img, 80, 120), kBlack));
    EXPECT_TRUE(near(at(img, 40, 160), kBlack));
    EXPECT_TRUE(near(at(img, 80, 160), kBlack));
}

TEST_F(CanvasPixelTest, MaskedContentIsScissoredToTheMaskRectangle) {
    screen(100, 100, 1);
    UiImage* maskImage = image(nullptr, 20, 20, 40, 40);
    maskImage->color = Color::blue();
    maskImage->object().addComponent<RectMask2D>();
    image(&maskImage->object(), 20, 20, 60, 10)->color = Color::green(); // runs out of the mask to the right
    const Image img = draw();
    EXPECT_TRUE(near(at(img, 50, 45), kGreen));
    EXPECT_TRUE(near(at(img, 58, 45), kGreen));
    EXPECT_TRUE(near(at(img, 62, 45), kBlack)); // cut at the mask's right edge (x 60)
    EXPECT_TRUE(near(at(img, 30, 30), kBlue));
}

// The look check: Chinese text, a rounded nine-slice button and a picture on a cream canvas. Saved as a
// PNG when LT_UI_SCREENSHOT names a path.
TEST_F(CanvasPixelTest, SampleScreenDrawsTextButtonAndPicture) {
    screen(540, 1170, 0.5f); // the reference canvas at half size
    UiImage* bg = image(nullptr, 0, 0, 1080, 2340);
    bg->color = Color::hex(0xFFF6E5);
    // A rounded rectangle, anti-aliased, radius 40 in a 96 x 96 picture.
    Image rr(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const float cx = std::clamp(float(x) + 0.5f, 40.f, 56.f), cy = std::clamp(float(y) + 0.5f, 40.f, 56.f);
            const float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
            std::uint8_t* p = rr.at(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::clamp(40.5f - d, 0.f, 1.f) * 255);
        }
    auto rounded = Sprite::fromTexture(std::make_shared<Texture>(std::move(rr)));
    rounded->border = {44, 44, 44, 44};
    UiImage* button = image(nullptr, 180, 600, 720, 180);
    button->sprite = rounded;
    button->type = ImageType::Sliced;
    button->color = Color::hex(0xFF8A3D);
    SceneObject* labelObject = h.engine().createObject("Label", &button->object());
    rectTransformOf(*labelObject).stretchToParent();
    auto* label = labelObject->addComponent<Text>();
    label->text = "开始训练";
    label->fontSize = 52;
    label->bold = true;
    label->color = Color::white();
    label->alignment = TextAnchor::MiddleCenter;
    SceneObject* titleObject = h.engine().createObject("Title", root);
    RectTransform& trt = rectTransformOf(*titleObject);
    trt.anchorMin = {0, 1};
    trt.anchorMax = {1, 1};
    trt.pivot = {0.5f, 1};
    trt.sizeDelta = {-96, 400};
    trt.anchoredPosition = {0, -160};
    auto* title = titleObject->addComponent<Text>();
    title->text = "你好，小朋友！\n今天我们一起练习看清楚远处的小动物 🐼🍎";
    title->fontSize = 72;
    title->lineSpacing = 1.3f;
    title->color = Color::hex(0x4A3426);
    title->alignment = TextAnchor::UpperCenter;
    // A picture: a sky-blue card with a sun-yellow disc.
    Image pic(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool disc = std::hypot(x - 31.5f, y - 31.5f) < 20;
            const std::array<std::uint8_t, 4> c = disc ? std::array<std::uint8_t, 4>{0xFF, 0xC9, 0x3C, 255}
                                                       : std::array<std::uint8_t, 4>{0x4D, 0xB6, 0xF0, 255};
            std::copy(c.begin(), c.end(), pic.at(x, y));
        }
    UiImage* picture = image(nullptr, 340, 1000, 400, 400);
    picture->sprite = Sprite::fromTexture(std::make_shared<Texture>(std::move(pic)));
    const Image img = draw();
    if (const char* path = std::getenv("LT_UI_SCREENSHOT")) savePng(img, path);
    // The button's label is white on orange at its centre row; the disc is yellow at the picture's centre.
    int white = 0;
    for (int x = 150; x < 390; ++x) white += near(at(img, x, 345), kWhite, 30);
    EXPECT_GT(white, 10);
    EXPECT_TRUE(near(at(img, 95, 345), {0xFF, 0x8A, 0x3D, 255}, 6));
    EXPECT_TRUE(near(at(img, 270, 600), {0xFF, 0xC9, 0x3C, 255}, 6));
    // Rounded corners: the button's very corner shows the background.
    EXPECT_TRUE(near(at(img, 91, 301), {0xFF, 0xF6, 0xE5, 255}, 6));
    int dark = 0; // the title's glyphs in deep brown
    for (int x = 48; x < 492; ++x) dark += near(at(img, x, 1170 - 80 - 18), {0x4A, 0x34, 0x26, 255}, 40);
    EXPECT_GT(dark, 5);
}

} // namespace
} // namespace lt
