// Main-thread time of one frame of the drag, find-the-twin and afterimage games at their busiest, in the
// headless frame loop with the null renderer (rules, tweens, layout and the render pass's batching; GL
// drawing itself is not included), and their memory over ten minutes of virtual play with restarts.
//
//   bench_drag_afterimage_games [benchmark flags]
//
// Busiest: Vodezuzu on its hardest level (the target wandering and swaying) with a drop every half second;
// DurizUved on the fading level with the twelve-picture board and a tap on the twin every half second;
// AfterimageSpecialTrain on the sixteen-cell grid; AfterimageEnhancement lighting its slots. Reported:
// mean time per frame and the slowest frame ("max_us"). The *TenMinutes runs report the resident set
// after the first minute, after five and after ten ("rss_1min_kb", "rss_5min_kb", "rss_10min_kb").
#include "bench/games/GameBenchScene.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/RectTransform.h"
#include "games/AfterimageEnhancement/AfterimageEnhancementTypes.h"
#include "games/AfterimageSpecialTrain/AfterimageSpecialTrainTypes.h"
#include "games/DurizUved/DurizUvedTypes.h"
#include "games/DurizUved/HFManager.h"
#include "games/DurizUved/HFPre.h"
#include "games/Vodezuzu/VodezuzuGameManager.h"
#include "games/Vodezuzu/VodezuzuTypes.h"
#include "games/common/GameShell.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

namespace {

long rssKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// One game scene from its built package, started at once (as a "play again" does).
struct GameRun : GameBenchScene {
    std::string error; ///< why the scene is not there; empty when it is

    GameRun(const std::string& scene, const std::string& type, void (*registerTypes)(lt::Engine&),
            std::function<void(lt::Preferences&)> stored)
        : GameBenchScene(scene, "Assets/HotUpdateAsset/" + type + "/" + scene + "/" + scene + ".scene", registerTypes,
                         {.before = std::move(stored)}) {
        error = open();
        if (error.empty()) h.advance(0.5);
    }
    lt::SceneObject* find(const std::string& path) { return h.engine().find(path); }
    GameShell* shell() { return find("GameCanvas")->getComponent<GameShell>(); }
    /// One frame, timed.
    double frameUs() {
        const auto t0 = std::chrono::steady_clock::now();
        h.engine().runFrame(lt::Nanos(16'666'667));
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
};

using Input = std::function<void(GameRun&, int frame)>;

void busiest(benchmark::State& state, GameRun& run, const Input& input) {
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    double maxUs = 0;
    int frame = 0;
    for (auto _ : state) {
        input(run, frame++);
        maxUs = std::max(maxUs, run.frameUs());
        // A game that ended plays again, so every frame is a frame of play.
        if (run.find("GameCanvas/PanelOver") && run.find("GameCanvas/PanelOver")->activeSelf()) {
            run.shell()->LoadScene(false);
            run.h.step(2);
        }
    }
    state.counters["max_us"] = maxUs;
}

void tenMinutes(benchmark::State& state, GameRun& run, const Input& input) {
    if (!run.error.empty()) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    for (auto _ : state) {
        long at1 = 0, at5 = 0;
        for (int frame = 0; frame < 36000; ++frame) {
            input(run, frame);
            run.h.engine().runFrame(lt::Nanos(16'666'667));
            if (lt::SceneObject* over = run.find("GameCanvas/PanelOver"); over && over->activeSelf()) {
                run.shell()->LoadScene(false);
                run.h.step(2);
            }
            if (frame == 3600) at1 = rssKb();
            if (frame == 18000) at5 = rssKb();
        }
        state.counters["rss_1min_kb"] = double(at1);
        state.counters["rss_5min_kb"] = double(at5);
        state.counters["rss_10min_kb"] = double(rssKb());
    }
}

// Vodezuzu: drag the move object onto the target and let go every 30 frames.
void vodezuzuInput(GameRun& run, int frame) {
    lt::SceneObject* move = run.find("Vodezuzu/Move");
    lt::SceneObject* target = run.find("Vodezuzu/Player");
    const lt::SceneCamera* cam = lt::SceneCamera::main(run.h.engine());
    if (!move || !target || !cam) return;
    const auto screen = [&](lt::Vec3 w) {
        const lt::Vec3 s = cam->worldToScreenPoint(w);
        return lt::Vec2(s.x, s.y);
    };
    const int phase = frame % 30;
    if (phase == 0) run.h.pointerDown(screen(move->transform().position()));
    else if (phase == 29) run.h.pointerUp(screen(target->transform().position()));
    else run.h.pointerMove(screen(target->transform().position()));
}
GameRun vodezuzuRun() {
    return GameRun("Vodezuzu", "Simultaneously/Simu_0", &RegisterVodezuzu,
                   [](lt::Preferences& p) { p.setInt(VodezuzuGameManager::kDifficultyKey, 2); });
}

// DurizUved: tap the twin every 30 frames.
void durizuvedInput(GameRun& run, int frame) {
    if (frame % 30 != 0) return;
    auto* gm = run.find("HF")->getComponent<HFManager>();
    for (HFPre* p : gm->Buttons())
        if (p->IsImage) {
            const auto c = lt::rectTransformOf(p->object()).worldCorners();
            run.h.pointerDown({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
            run.h.pointerUp({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        }
}
GameRun durizuvedRun() {
    return GameRun("DurizUved", "Disinhibition/Disi_0", &RegisterDurizUved, [](lt::Preferences& p) {
        p.setInt(HFManager::kDifficultyKey, 3);
        p.setInt(HFManager::kLevelKey, 2);
    });
}

void noInput(GameRun&, int) {}
GameRun specialRun() {
    return GameRun("AfterimageSpecialTrain", "Afterimage/Afte_0", &RegisterAfterimageSpecialTrain,
                   [](lt::Preferences& p) { p.setInt("AfterimageSpecialTrainDiffent", 2); });
}
GameRun enhancementRun() {
    return GameRun("AfterimageEnhancement", "Afterimage/Afte_0", &RegisterAfterimageEnhancement, [](lt::Preferences&) {});
}

void BM_VodezuzuBusiestFrame(benchmark::State& s) { GameRun r = vodezuzuRun(); busiest(s, r, vodezuzuInput); }
void BM_DurizUvedBusiestFrame(benchmark::State& s) { GameRun r = durizuvedRun(); busiest(s, r, durizuvedInput); }
void BM_AfterimageSpecialTrainBusiestFrame(benchmark::State& s) { GameRun r = specialRun(); busiest(s, r, noInput); }
void BM_AfterimageEnhancementBusiestFrame(benchmark::State& s) { GameRun r = enhancementRun(); busiest(s, r, noInput); }
void BM_VodezuzuTenMinutes(benchmark::State& s) { GameRun r = vodezuzuRun(); tenMinutes(s, r, vodezuzuInput); }
void BM_DurizUvedTenMinutes(benchmark::State& s) { GameRun r = durizuvedRun(); tenMinutes(s, r, durizuvedInput); }
void BM_AfterimageSpecialTrainTenMinutes(benchmark::State& s) { GameRun r = specialRun(); tenMinutes(s, r, noInput); }
void BM_AfterimageEnhancementTenMinutes(benchmark::State& s) { GameRun r = enhancementRun(); tenMinutes(s, r, noInput); }

BENCHMARK(BM_VodezuzuBusiestFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DurizUvedBusiestFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AfterimageSpecialTrainBusiestFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AfterimageEnhancementBusiestFrame)->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VodezuzuTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurizUvedTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfterimageSpecialTrainTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfterimageEnhancementTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
