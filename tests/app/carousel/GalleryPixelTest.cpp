// The widget gallery drawn by the GL renderer at 1080 x 2340 with its blending shortcuts (unblended opaque
// texels, left-out transparent triangles, the clear an opaque cover hides) is the picture plain blending
// of every graphic gives. LT_SHOT_DIR=dir writes both pictures there to look at.
#include "app/account/AccountTypes.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/SceneDocument.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GalleryPixels, BlendingShortcutsLeaveTheGalleryUnchanged) {
    lt::test::GlTestContext& gl = lt::test::GlTestContext::get();
    ASSERT_TRUE(gl.window) << gl.error;
    lt::Harness h;
    lt::Engine& e = h.engine();
    e.screen().width = 1080;
    e.screen().height = 2340;
    lt::registerUiTypes(e);
    lt::installUi(e);
    lt::installTweens(e);
    RegisterAccountTypes(e);
    lt::SceneRenderer& pass = lt::installSceneRenderer(e, *gl.renderer);
    pass.backgroundColor = lt::Color::hex(0xFFF6E5);
    lt::RenderTargetPtr target = gl.renderer->createRenderTarget(1080, 2340);
    ASSERT_TRUE(target);
    pass.setTarget(target);
    e.addSceneSource(std::make_shared<lt::DocumentSceneSource>(
        lt::test::sourceDir() + "/content/resources/Scenes",
        std::make_shared<lt::FolderAssetResolver>(lt::test::binDir() + "/Resources/UI")));
    ASSERT_TRUE(e.loadSceneNow("Gallery"));
    h.advance(1); // the carousel's first slide is over; nothing moves until its next one

    auto shoot = [&](const char* name) {
        h.step();
        gl.renderer->setTarget(target.get());
        lt::Image img = gl.renderer->readPixels();
        gl.renderer->setTarget(nullptr);
        if (const char* dir = std::getenv("LT_SHOT_DIR"); dir && *dir)
            lt::savePng(img, std::string(dir) + "/gallery_" + name + ".png");
        return img;
    };
    const std::uint64_t opaqueBefore = gl.renderer->stats().opaqueBatches;
    const lt::Image fast = shoot("shortcuts");
    EXPECT_GT(gl.renderer->stats().opaqueBatches - opaqueBefore, 10u); // the panels' and buttons' middles

    lt::Material plain;
    plain.shader = lt::test::plainSpriteShader();
    for (lt::Graphic* g : e.findObjectsOfType<lt::Graphic>()) {
        ASSERT_FALSE(g->material) << g->object().name();
        g->material = std::make_shared<lt::Material>(plain);
        g->setVerticesDirty();
    }
    const lt::Image reference = shoot("plain");

    ASSERT_EQ(fast.pixels.size(), reference.pixels.size());
    std::size_t differing = 0, worst = 0;
    for (std::size_t i = 0; i < fast.pixels.size(); ++i) {
        const int d = std::abs(int(fast.pixels[i]) - int(reference.pixels[i]));
        differing += d != 0;
        worst = std::max<std::size_t>(worst, std::size_t(d));
    }
    EXPECT_LE(worst, 1u);
    EXPECT_EQ(differing, 0u) << "channels differ by at most " << worst;
}

} // namespace
