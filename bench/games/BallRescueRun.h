#pragma once
// The ball game's scene from its built package in the headless frame loop, straight into play, drawn by the
// renderer given (the null renderer for main-thread time, the GL renderer for frames per second), with real
// stored preferences in a temporary folder and a fixed seed. `frame` swings the stack left and right as a
// child's drags do and moves on to the next level (or plays again) when one ends.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "bench/games/PackageScene.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/world3d/RegisterWorld3DTypes.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/BallRescue/BallRescueTypes.h"
#include "games/common/GameRandom.h"
#include "tests/games/TestGrating.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

/// The ball game's scene in play; `ok` false (with the benchmark skipped) when the package is missing.
struct BallRescueRun {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "lt-bench-ballrescue";
    std::unique_ptr<lt::Preferences> prefs;
    lt::Harness h;
    lt::SceneRenderer* pass = nullptr;
    bool ok = false;

    BallRescueRun(benchmark::State& state, lt::Renderer& renderer) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        prefs = lt::Preferences::open(dir / "prefs.db");
        lt::Engine& e = h.engine();
        App().engine = &e;
        App().prefs = prefs.get();
        GameStatic::ResetToDefaults();
        GameRandom::Seed(11);
        lt::registerUiTypes(e);
        lt::installUi(e);
        lt::registerPhysics2DTypes(e);
        lt::installPhysics2D(e);
        lt::registerPhysics3DTypes(e);
        lt::installPhysics3D(e);
        lt::registerWorld3DTypes(e);
        lt::registerMediaTypes(e);
        if (std::string why; !lt::test::InstallTestGrating(e, why)) std::fprintf(stderr, "%s\n", why.c_str());
        RegisterBallRescue(e);
        e.ownService(std::make_shared<lt::SceneIncludes>(lt::test::sourceDir() + "/content/resources/Templates"));
        auto bundle = lt::AssetBundle::loadFromFile(lt::test::binDir() +
                                                    "/content-root/Lumitrek/Dravel/Android/100/BallRescue/ballrescue.bundle");
        if (!bundle) {
            state.SkipWithError("the BallRescue package is not built");
            return;
        }
        e.addSceneSource(std::make_shared<PackageScene>(
            "BallRescue", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/BallRescue/BallRescue.scene", bundle));
        GameStatic::IsGameMain = false; // straight into play
        if (!e.loadSceneNow("BallRescue")) {
            state.SkipWithError("the scene does not build");
            return;
        }
        pass = &lt::installSceneRenderer(e, renderer);
        h.advance(0.5);
        ok = true;
    }
    ~BallRescueRun() {
        h.engine().shutdown();
        App() = AppServices{};
        std::filesystem::remove_all(dir);
    }
    /// One frame with the pointer swinging the stack left and right over 40 frames.
    void frame(int i) {
        const int phase = i % 40;
        const lt::Vec2 p(540.f + 8.f * float(phase < 20 ? phase : 40 - phase), 1200.f);
        if (phase == 0) h.pointerDown(p);
        else if (phase == 39) h.pointerUp(p);
        else h.pointerMove(p);
        h.engine().runFrame(lt::Nanos(16'666'667));
        BallRescueGamePlay* play = BallRescueGamePlay::Instance;
        if (play && (play->Over() || play->Won()) && i % 120 == 0) play->NextLevel(); // the next level (or again)
    }
};
