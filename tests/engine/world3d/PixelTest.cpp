// Lighting, depth and camera pictures as drawn by the GL renderer on Mesa's offscreen driver.
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/world3d/AmbientLight.h"
#include "engine/world3d/CameraTexture.h"
#include "engine/world3d/DirectionalLight.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/MeshRenderer.h"
#include "engine/world3d/RegisterWorld3DTypes.h"
#include "engine/world3d/RenderSettings.h"
#include "tests/engine/render/GlTestContext.h"

namespace lt {
namespace {

using test::GlTestContext;
using test::Pixel;

class PixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlTestContext& gl = GlTestContext::get();
        ASSERT_TRUE(gl.window) << gl.error;
        ASSERT_TRUE(gl.renderer->ok());
        registerUiTypes(engine());
        registerWorld3DTypes(engine());
        installUi(engine());
        pass = &installSceneRenderer(engine(), *gl.renderer);
        engine().screen().width = engine().screen().height = 64;
        target = gl.renderer->createRenderTarget(64, 64);
        pass->setTarget(target);
    }
    // The renderer keeps a raw pointer to its current target: let go of ours before it is freed.
    void TearDown() override {
        if (GlTestContext::get().renderer) GlTestContext::get().renderer->setTarget(nullptr);
    }
    Engine& engine() { return h.engine(); }

    // An orthographic camera 4 units high over the 64-pixel target: 16 pixels a unit, origin in the middle.
    SceneCamera* camera(Color background = Color::black()) {
        SceneObject* o = engine().createObject("Camera");
        o->transform().setPosition({0, 0, -10});
        auto* c = o->addComponent<SceneCamera>();
        c->orthographicSize = 2;
        c->backgroundColor = background;
        return c;
    }
    MeshRenderer* mesh(MeshShape shape, Vec3 pos, Vec3 size, Color color, bool lit = true, Vec3 euler = Vec3(0)) {
        SceneObject* o = engine().createObject("Mesh");
        o->transform().setPosition(pos);
        o->transform().setEulerAngles(euler);
        auto* f = o->addComponent<MeshFilter>();
        f->shape = shape;
        f->size = size;
        auto* r = o->addComponent<MeshRenderer>();
        r->color = color;
        r->lit = lit;
        return r;
    }
    Image draw() {
        h.step();
        GlTestContext::get().renderer->setTarget(target.get());
        return GlTestContext::get().renderer->readPixels();
    }
    // Pixel at world (x, y) of the default camera.
    static Pixel at(const Image& img, float x, float y) { return test::pixelAt(img, int((x + 2) * 16), int((y + 2) * 16)); }

    Harness h;
    SceneRenderer* pass = nullptr;
    RenderTargetPtr target;
};

TEST_F(PixelTest, FacesAreLitByTheCosineOfTheLightAndUnlitColoursAreExact) {
    camera();
    RenderSettings::of(engine()).ambientLight = Color(0.2f, 0.2f, 0.2f);
    engine().createObject("Sun")->addComponent<DirectionalLight>(); // shines along +z, into the picture
    const Color grey(0.5f, 0.5f, 0.5f);
    const Vec3 quad(0.8f, 0.8f, 1);
    mesh(MeshShape::Quad, {-1.5f, 0, 0}, quad, grey);                          // facing the light
    mesh(MeshShape::Quad, {-0.5f, 0, 0}, quad, grey, true, {0, 60, 0});        // turned 60 degrees
    mesh(MeshShape::Quad, {0.5f, 0, 0}, quad, grey, true, {0, 180, 0});        // facing away: ambient only
    mesh(MeshShape::Quad, {1.5f, 0, 0}, quad, Color(0.2f, 0.4f, 0.6f), false); // unlit
    const Image img = draw();
    EXPECT_TRUE(test::near(at(img, -1.5f, 0), {153, 153, 153, 255})) << at(img, -1.5f, 0)[0]; // 0.5 x (0.2 + 1)
    EXPECT_TRUE(test::near(at(img, -0.5f, 0), {89, 89, 89, 255})) << at(img, -0.5f, 0)[0];    // 0.5 x (0.2 + 0.5)
    EXPECT_TRUE(test::near(at(img, 0.5f, 0), {26, 26, 26, 255})) << at(img, 0.5f, 0)[0];      // 0.5 x 0.2
    EXPECT_TRUE(test::near(at(img, 1.5f, 0), {51, 102, 153, 255}, 1));
    EXPECT_TRUE(test::near(at(img, 0, 1.5f), {0, 0, 0, 255}));
    EXPECT_EQ(pass->stats().worldRecorded, 4u);

    // Without any light, and with the light's colour: the same face takes the new values next frame.
    auto* sun = engine().find("Sun")->getComponent<DirectionalLight>();
    sun->color = Color(1, 0, 0);
    sun->intensity = 0.5f;
    const Image red = draw();
    EXPECT_TRUE(test::near(at(red, -1.5f, 0), {89, 26, 26, 255})) << at(red, -1.5f, 0)[0]; // 0.5 x (0.2 + 0.5 red)
    sun->object().setActive(false);
    EXPECT_TRUE(test::near(at(draw(), -1.5f, 0), {26, 26, 26, 255}));
}

TEST_F(PixelTest, NearerMeshesHideFartherOnesWhateverTheOrderAndTransparentOnesBlend) {
    SceneCamera* cam = camera();
    cam->orthographic = false; // and in perspective
    cam->fieldOfView = 60;
    engine().createObject("Ambient")->addComponent<AmbientLight>()->color = Color::white();
    mesh(MeshShape::Box, {-1, 0, 2}, {1.5f, 1.5f, 1.5f}, Color::red(), false);  // far, recorded first
    mesh(MeshShape::Box, {-1, 0, 0}, {1, 1, 1}, Color::green(), false);         // near
    mesh(MeshShape::Box, {1, 0, 0}, {1, 1, 1}, Color::green(), false);          // near, recorded first
    mesh(MeshShape::Box, {1, 0, 2}, {1.5f, 1.5f, 1.5f}, Color::red(), false);   // far
    mesh(MeshShape::Quad, {0, 1.2f, -1}, {6, 0.5f, 1}, Color(1, 1, 1, 0.5f), false); // a veil in front
    const Image img = draw();
    auto px = [&](Vec3 world) {
        const Vec3 s = cam->worldToScreenPoint(world);
        return test::pixelAt(img, int(s.x), int(s.y));
    };
    EXPECT_TRUE(test::near(px({-1, 0, -0.5f}), {0, 255, 0, 255}));
    EXPECT_TRUE(test::near(px({1, 0, -0.5f}), {0, 255, 0, 255}));
    EXPECT_TRUE(test::near(px({-1, 0.7f, 1.25f}), {255, 0, 0, 255})); // the far box shows above the near one
    EXPECT_TRUE(test::near(px({0, 1.2f, -1}), {128, 128, 128, 255}, 2)); // white at half over black
}

TEST_F(PixelTest, CameraPictureShowsUprightInARawImage) {
    // A second camera sees only layer 8 (a red quad over the upper half of its view) and draws into a
    // 32 x 32 picture; the main camera does not see layer 8 and shows the picture on an overlay canvas.
    SceneCamera* main = camera(Color::black());
    main->cullingMask = ~(1 << 8);
    SceneObject* mapCam = engine().createObject("MapCamera");
    mapCam->transform().setPosition({100, 0, -10});
    auto* mc = mapCam->addComponent<SceneCamera>();
    mc->orthographicSize = 2;
    mc->backgroundColor = Color::blue();
    mc->cullingMask = 1 << 8;
    MeshRenderer* red = mesh(MeshShape::Quad, {100, 1, 0}, {4, 2, 1}, Color::red(), false);
    red->object().setLayer(8);

    SceneObject* canvas = engine().createObject("Canvas");
    canvas->addComponent<Canvas>();
    auto* scaler = canvas->addComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    SceneObject* picture = engine().createObject("Minimap", canvas);
    rectTransformOf(*picture).stretchToParent();
    auto* raw = picture->addComponent<RawImage>();
    auto* link = mapCam->addComponent<CameraTexture>();
    link->width = link->height = 32;
    link->display = Handle<SceneObject>(picture);

    const Image img = draw();
    ASSERT_TRUE(link->target());
    EXPECT_EQ(mc->targetTexture, link->target());
    EXPECT_EQ(raw->texture, link->target()->texture());
    EXPECT_TRUE(test::near(test::pixelAt(img, 32, 48), {255, 0, 0, 255}));
    EXPECT_TRUE(test::near(test::pixelAt(img, 32, 16), {0, 0, 255, 255}));
}

} // namespace
} // namespace lt
