#pragma once
// The ball game's scene from its built package in the headless frame loop, straight into play, drawn by the
// renderer given (the null renderer for main-thread time, the GL renderer for frames per second), with real
// stored preferences in a temporary folder and a fixed seed. `frame` swings the stack left and right as a
// child's drags do and moves on to the next level (or plays again) when one ends.
#include "bench/games/GameBenchScene.h"
#include "engine/render/Renderer.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/BallRescue/BallRescueTypes.h"

#include <benchmark/benchmark.h>

/// The ball game's scene in play; `ok` false (with the benchmark skipped) when the package is missing.
struct BallRescueRun {
    GameBenchScene scene{"BallRescue", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/BallRescue/BallRescue.scene",
                         &RegisterBallRescue, {.physics3d = true}};
    lt::Harness& h = scene.h;
    lt::SceneRenderer* pass = nullptr;
    bool ok = false;

    BallRescueRun(benchmark::State& state, lt::Renderer& renderer) {
        if (!scene.open(state, &renderer)) return;
        pass = scene.pass;
        h.advance(0.5);
        ok = true;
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
