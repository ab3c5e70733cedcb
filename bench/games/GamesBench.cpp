// Main-thread time of one frame of a training game at its busiest, in the headless frame loop with the
// null renderer: the game's rules, 2D physics, the interface's layout and the render pass's batching (GL
// drawing itself is not included). Scenes come from the packages the content tool built.
//
//   bench_games [benchmark flags]
//
// VeruzidIzerorado (the red/blue variant): ten columns in every row, the blocks moving and taps stepping the
// character every few frames, a new game started whenever one ends. Also reported: resident memory growth
// over ten minutes of virtual play after the first minute ("rss_growth_kb").
//
// FuseCompound: a full pile (60 fruits dropped over the field, merging as they land) while the held fruit
// is dragged back and forth and a new fruit is dropped every half second. Reported: mean time per frame
// (the benchmark's own figure) and the slowest frame seen ("max_us").
// BallRescue: a 20-tier level in play (3D physics, the bouncing ball, tiers shattering) while the stack is
// dragged back and forth; and ten minutes of virtual play, levels restarting as they end, with the
// resident memory before and after ("rss_growth_kb").
// AllCutFruitFruit: fruits gliding past the knife with a tap every few frames, a new game whenever one ends.
// CutFruit: the hardest waves (4 fruits every 1.5 s) under a swipe held across the view a second at a time,
// cutting fruits into pieces and splashes (90 rays a frame while the trail is bright), again whenever a
// game ends. Reported: mean and slowest frame and the fruits and pieces in the air per frame.
// RedeZuZid: the level with the largest swarm, its arch drawn, every bee out and striking; also the resident
// memory grown over 10 minutes of virtual play of that level, replayed each time it ends ("rss_growth_kb").
#include "app/core/GameStatic.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneCamera.h"
#include "bench/games/BallRescueRun.h"
#include "bench/games/GameBenchScene.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/AllCutFruitFruit/AllCutFruitFruitTypes.h"
#include "games/AllCutFruitFruit/CFFFruitItem.h"
#include "games/AllCutFruitFruit/CFFManager.h"
#include "games/CutFruit/CutFruitTypes.h"
#include "games/CutFruit/CutFruitUIManager.h"
#include "games/RedeZuZid/RedeZuZidTypes.h"
#include "games/RedeZuZid/SMPCreatures.h"
#include "games/RedeZuZid/SMPGame.h"
#include "games/RedeZuZid/SMPLevelData.h"
#include "games/FuseCompound/FuseComFruitManager.h"
#include "games/FuseCompound/FuseComUIManager.h"
#include "games/FuseCompound/FuseCompoundTypes.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoGameManager.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoTypes.h"
#include "games/VeruzidIzerorado/VeruzidIzeroradoUIManager.h"
#include "games/common/GameRandom.h"
#include "games/common/GameShell.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace {

using namespace CompoundBigWatermelon;

void BM_FuseCompoundBusiestFrame(benchmark::State& state) {
    GameBenchScene scene("FuseCompound", "Assets/HotUpdateAsset/FusedVision/Fuse_0/FuseCompound/FuseCompound.scene",
                         &RegisterFuseCompound);
    if (!scene.open(state)) return;
    lt::Harness& h = scene.h;
    lt::Engine& e = h.engine();
    h.advance(0.6);
    auto* fm = e.find("FuseCom")->getComponent<FuseComFruitManager>();
    for (int i = 0; i < 60; ++i) {
        const float x = -1.9f + 3.8f * float(i % 8) / 7.f;
        const float y = -6.f + 0.9f * float(i / 8);
        fm->SpawnFruit(FuseComFruitSeriesType(GameRandom::Range(0, 4)), {x, y, 0}, fm->SpawnPoint(), true);
    }
    h.advance(2.0); // the pile lands and the first merges run
    const lt::SceneCamera* cam = lt::SceneCamera::main(e);
    const auto screenX = [&](float x) { return cam->worldToScreenPoint({x, 0, 0}).x; };
    double maxUs = 0;
    int frame = 0;
    for (auto _ : state) {
        // Drag the held fruit across the field, release every 30 frames.
        const int phase = frame % 30;
        const lt::Vec2 p(screenX(-1.5f + 3.f * float(phase) / 29.f), 1170.f);
        if (phase == 0) h.pointerDown(p);
        else if (phase == 29) h.pointerUp(p);
        else h.pointerMove(p);
        const auto t0 = std::chrono::steady_clock::now();
        e.runFrame(lt::Nanos(16'666'667));
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        maxUs = std::max(maxUs, us);
        ++frame;
    }
    state.counters["max_us"] = maxUs;
    state.counters["fruits"] = double(fm->Fruits().size());
}
BENCHMARK(BM_FuseCompoundBusiestFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_VeruzidIzeroradoBusiestFrame(benchmark::State& state) {
    using namespace VeruzidIzerorado;
    // From the menu: the game is started below, once the smasher counts are set.
    GameBenchScene scene("VarararaDivari", "Assets/HotUpdateAsset/Disinhibition/Disi_0/VarararaDivari/VarararaDivari.scene",
                         &RegisterVeruzidIzerorado, {.direct = false});
    if (!scene.open(state)) return;
    lt::Harness& h = scene.h;
    lt::Engine& e = h.engine();
    h.step();
    auto* gm = VeruzidIzeroradoGameManager::Instance();
    if (!gm || !gm->uIManager.get()) {
        std::string error = "the game manager is missing";
        for (const auto& entry : h.log())
            if (entry.type != lt::LogType::Log) error = entry.message;
        state.SkipWithError(error.c_str());
        return;
    }
    gm->minNumberOfSmashers = gm->maxNumberOfSmashers = 10;
    gm->uIManager.get()->StartGame();
    int frame = 0, games = 1, movingFrames = 0;
    // One frame of play: a tap on alternate halves every 20 frames, a new game after each end.
    const auto playFrame = [&] {
        const int phase = frame % 20;
        const lt::Vec2 p((frame / 20) % 2 ? 900.f : 180.f, 1000.f);
        if (phase == 0) h.pointerDown(p);
        else if (phase == 1) h.pointerUp(p);
        const VeruzidIzeroradoGameState st = gm->uIManager.get()->gameState;
        if (st == VeruzidIzeroradoGameState::GAMEOVER && phase == 2) {
            gm->uIManager.get()->StartGame();
            ++games;
        }
        if (st == VeruzidIzeroradoGameState::MOVINGSMASHERS) ++movingFrames;
        e.runFrame(lt::Nanos(16'666'667));
        ++frame;
    };
    for (int i = 0; i < 60 * 60; ++i) playFrame(); // the first minute: caches and pools fill
    const long before = residentKb();
    for (int i = 0; i < 10 * 60 * 60; ++i) playFrame();
    const long growth = residentKb() - before;
    double maxUs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        playFrame();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        maxUs = std::max(maxUs, us);
    }
    state.counters["max_us"] = maxUs;
    state.counters["rss_growth_kb"] = double(growth);
    state.counters["games"] = double(games);
    state.counters["moving_share"] = double(movingFrames) / double(frame);
}
BENCHMARK(BM_VeruzidIzeroradoBusiestFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_BallRescueBusiestFrame(benchmark::State& state) {
    lt::NullRenderer renderer;
    BallRescueRun run(state, renderer);
    if (!run.ok) return;
    double maxUs = 0;
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        run.frame(frame++);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        maxUs = std::max(maxUs, us);
    }
    state.counters["max_us"] = maxUs;
    state.counters["tiers_left"] = BallRescueGamePlay::Instance ? double(BallRescueGamePlay::Instance->Tiers().size()) : 0;
}
BENCHMARK(BM_BallRescueBusiestFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_BallRescueTenMinutes(benchmark::State& state) {
    lt::NullRenderer renderer;
    BallRescueRun run(state, renderer);
    if (!run.ok) return;
    int frame = 0;
    for (int i = 0; i < 60 * 60; ++i) run.frame(frame++); // settle: pools and caches filled
    const long before = residentKb();
    for (auto _ : state)
        for (int i = 0; i < 60 * 600; ++i) run.frame(frame++);
    state.counters["rss_before_kb"] = double(before);
    state.counters["rss_growth_kb"] = double(residentKb() - before);
}
BENCHMARK(BM_BallRescueTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllCutFruitFruitBusiestFrame(benchmark::State& state) {
    using namespace AllCutFruitFruit;
    GameBenchScene scene("AllCutFruitFruit", "Assets/HotUpdateAsset/Simultaneously/Simu_0/AllCutFruitFruit/AllCutFruitFruit.scene",
                         &RegisterAllCutFruitFruit,
                         {.seed = 13, .before = [](lt::Preferences&) { GameStatic::GameTrainDifficulty = 2; }});
    if (!scene.open(state)) return;
    lt::Harness& h = scene.h;
    lt::Engine& e = h.engine();
    CFFManager* gm = CFFManager::Instance();
    if (!gm || gm->Difficultys.size() < 3) {
        state.SkipWithError("the game manager is missing");
        return;
    }
    gm->Difficultys[2].RandomTime = 0.3f;
    h.step(); // the direct start
    int frame = 0, games = 1;
    long fruitsSeen = 0;
    lt::SceneObject* root = gm->FruitObj.get() ? gm->FruitObj.get()->parent() : nullptr;
    const auto playFrame = [&] {
        const int phase = frame % 15;
        const lt::Vec2 p(540.f, 1000.f);
        if (phase == 0) h.pointerDown(p);
        else if (phase == 1) h.pointerUp(p);
        if (!gm->Running() && phase == 2) {
            if (lt::SceneObject* over = gm->PanelOver.get()) over->setActive(false);
            if (GameShell* shell = gm->Shell.get()) shell->StartGame(2);
            ++games;
        }
        e.runFrame(lt::Nanos(16'666'667));
        if (root)
            for (std::size_t i = 0; i < root->childCount(); ++i)
                fruitsSeen += root->child(i)->activeSelf() && root->child(i)->getComponent<CFFFruitItem>();
        ++frame;
    };
    for (int i = 0; i < 60 * 60; ++i) playFrame();
    double maxUs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        playFrame();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        maxUs = std::max(maxUs, us);
    }
    state.counters["max_us"] = maxUs;
    state.counters["games"] = double(games);
    state.counters["fruits"] = double(fruitsSeen) / double(frame);
}
BENCHMARK(BM_AllCutFruitFruitBusiestFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_CutFruitBusiestFrame(benchmark::State& state) {
    using namespace CutFruit;
    GameBenchScene scene("CutFruit", "Assets/HotUpdateAsset/Stereoscopic/Ster_0/CutFruit/CutFruit.scene", &RegisterCutFruit,
                         {.seed = 17, .physics2d = false, .physics3d = true,
                          // the direct start plays the hardest waves
                          .before = [](lt::Preferences& p) { p.setInt(CutFruitUIManager::kDifficultyKey, 2); }});
    if (!scene.open(state)) return;
    lt::Harness& h = scene.h;
    lt::Engine& e = h.engine();
    int frame = 0, games = 1;
    long inAir = 0;
    const auto playFrame = [&] {
        // A swipe held for a second, sweeping across the view and up and down it; then a new one.
        const int phase = frame % 60;
        const float t = float(phase) / 59.f;
        const lt::Vec2 p(100.f + 880.f * (phase % 20 < 10 ? float(phase % 10) / 9.f : 1.f - float(phase % 10) / 9.f),
                         600.f + 1100.f * t);
        if (phase == 0) h.pointerDown(p);
        else if (phase == 59) h.pointerUp(p);
        else h.pointerMove(p);
        CutFruitUIManager* m = CutFruitUIManager::Instance();
        if (m && m->Over() && phase == 30) {
            m->LoadScene(false); // play again at once
            ++games;
        }
        e.runFrame(lt::Nanos(16'666'667));
        for (lt::SceneObject* r : e.activeScene().rootsSnapshot()) inAir += r->activeInHierarchy() && r->layer() != 0;
        ++frame;
    };
    for (int i = 0; i < 60 * 20; ++i) playFrame();
    double maxUs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        playFrame();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        maxUs = std::max(maxUs, us);
    }
    state.counters["max_us"] = maxUs;
    state.counters["games"] = double(games);
    state.counters["fruits_and_pieces"] = double(inAir) / double(frame);
}
BENCHMARK(BM_CutFruitBusiestFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);


void BM_RedeZuZidLargestSwarm(benchmark::State& state) {
    GameBenchScene scene("RedeZuZid", "Assets/HotUpdateAsset/FineVision/Fine_0/RedeZuZid/RedeZuZidLevel.scene",
                         &RegisterRedeZuZid, {.sceneName = RedeZuZid::kLevelScene, .direct = false});
    if (!scene.open(state)) return;
    lt::Harness& h = scene.h;
    lt::Engine& e = h.engine();
    lt::Preferences* prefs = scene.prefs.get();
    const auto levels = RedeZuZid::ParseLevels(scene.bundle->loadText("Levels")->text);
    int largest = 0, most = 0;
    for (int i = 0; i < int(levels.size()); ++i) {
        int bees = 0;
        for (const auto& hv : levels[std::size_t(i)].hives) bees += hv.bees;
        if (bees > most) most = bees, largest = i;
    }
    const auto openAndDraw = [&] {
        prefs->setInt(RedeZuZid::kCurrentLevelKey, largest);
        e.loadSceneNow(RedeZuZid::kLevelScene);
        h.step(2);
        const lt::SceneCamera* cam = lt::SceneCamera::main(e);
        const auto screen = [&](lt::Vec2 p) { const lt::Vec3 s = cam->worldToScreenPoint(lt::Vec3(p, 0)); return lt::Vec2(s.x, s.y); };
        const auto& stroke = levels[std::size_t(largest)].solution;
        h.pointerDown(screen(stroke.front()));
        h.step();
        for (lt::Vec2 p : stroke) {
            h.pointerMove(screen(p));
            h.step();
        }
        h.step(6);
        h.pointerUp(screen(stroke.back()));
        h.step();
    };
    openAndDraw();
    h.advance(8.0); // every hive has released its bees
    // The worst frame by the wall clock (what a player sees, including time the machine gave to other
    // processes) and by this thread's own processor time (what the frame's work costs).
    const auto threadUs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
    };
    double maxUs = 0, maxCpuUs = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = threadUs();
        e.runFrame(lt::Nanos(16'666'667));
        maxCpuUs = std::max(maxCpuUs, threadUs() - c0);
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        maxUs = std::max(maxUs, us);
    }
    state.counters["max_us"] = maxUs;
    state.counters["max_cpu_us"] = maxCpuUs;
    state.counters["bees"] = double(e.findObjectsOfType<RedeZuZid::SMPBeeController>().size());
    state.counters["level"] = largest + 1;
    // Ten minutes of virtual play: the level replayed whenever its panel shows.
    const long before = residentKb();
    for (double t = 0; t < 600; t += 1) {
        h.advance(1);
        if (auto* ui = e.find("Game")->getComponent<RedeZuZid::SMPUIManager>(); ui && ui->ResultShown() && t > 0) {
            h.advance(1.5);
            openAndDraw();
        }
    }
    state.counters["rss_growth_kb"] = double(residentKb() - before);
}
BENCHMARK(BM_RedeZuZidLargestSwarm)->Iterations(1200)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
