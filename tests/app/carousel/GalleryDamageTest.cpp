// The widget gallery drawn into a 1080 x 2340 window with damage tracking is, frame by frame, the picture
// a full redraw gives: across the carousel's slide (a part moves, the indicators switch) and the rest
// around it (nothing moves). LT_SHOT_DIR=dir writes the last tracked frame there to look at.
#include "app/account/AccountTypes.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/SceneDocument.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 1080, kHeight = 2340;

// Frames of the gallery from its start to past its second slide; every fourth one, and each of the
// slide's, read back from the window before it is shown.
std::vector<lt::Image> galleryFrames(lt::GlRenderer& renderer, lt::DamageTracking mode, std::uint64_t& unchanged) {
    renderer.setDamageTracking(mode);
    lt::Harness h;
    lt::Engine& e = h.engine();
    e.screen().width = kWidth;
    e.screen().height = kHeight;
    lt::registerUiTypes(e);
    lt::installUi(e);
    lt::installTweens(e);
    RegisterAccountTypes(e);
    lt::SceneRenderer& pass = lt::installSceneRenderer(e, renderer);
    pass.backgroundColor = lt::Color::hex(0xFFF6E5);
    e.addSceneSource(std::make_shared<lt::DocumentSceneSource>(
        lt::test::sourceDir() + "/content/resources/Scenes",
        std::make_shared<lt::FolderAssetResolver>(lt::test::binDir() + "/Resources/UI")));
    std::vector<lt::Image> frames;
    if (!e.loadSceneNow("Gallery")) return frames;
    const std::uint64_t before = renderer.stats().unchangedFrames;
    for (int i = 0; i < 60 * 6; ++i) {
        h.step();
        const double t = i / 60.0;
        if (i % 24 == 0 || (t > 4.9 && t < 5.7 && i % 2 == 0)) frames.push_back(renderer.readPixels());
        renderer.present();
    }
    unchanged = renderer.stats().unchangedFrames - before;
    renderer.setDamageTracking(lt::DamageTracking::Off);
    return frames;
}

TEST(GalleryDamage, TrackedFramesAreTheFullRedraw) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    lt::WindowConfig cfg;
    cfg.width = kWidth;
    cfg.height = kHeight;
    cfg.hidden = true;
    cfg.vsync = false;
    std::string error;
    auto window = lt::Window::create(cfg, &error);
    ASSERT_TRUE(window) << error;
    lt::GlRenderer renderer(*window);
    ASSERT_TRUE(renderer.ok());

    std::uint64_t fullUnchanged = 0, trackedUnchanged = 0;
    const auto full = galleryFrames(renderer, lt::DamageTracking::Off, fullUnchanged);
    const auto tracked = galleryFrames(renderer, lt::DamageTracking::On, trackedUnchanged);
    ASSERT_FALSE(full.empty()) << "the Gallery scene did not load";
    ASSERT_EQ(full.size(), tracked.size());
    EXPECT_GT(trackedUnchanged, 200u) << "most frames repeat the last one";
    for (std::size_t i = 0; i < full.size(); ++i) {
        ASSERT_EQ(full[i].pixels.size(), std::size_t(kWidth) * kHeight * 4);
        EXPECT_TRUE(full[i].pixels == tracked[i].pixels) << "picture " << i;
    }
    if (const char* dir = std::getenv("LT_SHOT_DIR"); dir && *dir)
        lt::savePng(tracked.back(), std::string(dir) + "/gallery_tracked.png");
}

} // namespace
