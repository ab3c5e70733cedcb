// Main-thread time of one frame of the tap-and-drag training games at their busiest, and their memory
// over ten minutes of virtual play, in the headless frame loop with the null renderer (rules, layout and
// the render pass's batching; no GL). Scenes come from the packages the content tool built.
//
//   bench_tapgames [benchmark flags]
//
// Frame times are the main thread's processor time. Reported per game: mean time per frame, the slowest
// frame ("max_us"), and for
// the ten-minute runs the resident-memory growth between the end of the first minute and the end
// ("rss_growth_kb") and the live scene objects at those two points.
#include "bench/games/GameBenchScene.h"
#include "app/core/GameStatic.h"
#include "engine/scene/SceneCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "games/CompareSizes/CompareSizeController.h"
#include "games/CompareSizes/CompareSizeItem.h"
#include "games/CompareSizes/CompareSizeSlot.h"
#include "games/CompareSizes/CompareSizesTypes.h"
#include "games/MatchingMaster/MatchingGameManager.h"
#include "games/MatchingMaster/MatchingMasterTypes.h"
#include "games/WhackMole/WhackMoleTypes.h"
#include "games/WhackMole/WhackMole_GameManager.h"
#include "games/WhackMole/WhackMole_Item.h"
#include "games/ZereriAlphabet/ZereriAlphabetTypes.h"
#include "games/ZereriAlphabet/ZereriGameManager.h"
#include "games/ZereriAlphabet/ZereriLetterMove.h"
#include "games/ZereriAlphabet/ZereriLine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>

namespace {

long rssKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4;
}

std::size_t liveObjects(lt::Engine& e) {
    std::size_t n = 0;
    std::function<void(lt::SceneObject*)> count = [&](lt::SceneObject* o) {
        ++n;
        for (std::size_t i = 0; i < o->childCount(); ++i) count(o->child(i));
    };
    for (lt::SceneObject* r : e.activeScene().rootsSnapshot()) count(r);
    return n;
}

/// One game scene in the harness, straight into play (IsGameMain false), with the app's headless mixer.
struct GameRun : GameBenchScene {
    GameRun(const std::string& package, const std::string& scenePath, void (*registerTypes)(lt::Engine&),
            std::function<void(lt::Preferences&)> before = {})
        : GameBenchScene(package, scenePath, registerTypes, {.audio = true, .before = std::move(before)}) {}

    bool open(benchmark::State& state) {
        if (!GameBenchScene::open(state)) return false;
        h.step(2);
        return true;
    }
    /// Runs one frame and returns the main thread's processor time for it in microseconds (the shared
    /// machine's other work does not count, as wall-clock time would).
    double frame() {
        const double t0 = threadUs();
        h.engine().runFrame(lt::Nanos(16'666'667));
        return threadUs() - t0;
    }
    static double threadUs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
    }
};

/// The hardest difficulty for the start (set after the defaults are restored, which would undo it).
void hardest(lt::Preferences&) { GameStatic::GameTrainDifficulty = 2; }

lt::Vec2 centre(const lt::Component& c) {
    const lt::Vec3 p = c.transform().position();
    return {p.x, p.y};
}

// ---- CompareSizes: a six-tile board, a tile always in the air; a board solved every few seconds.

constexpr const char* kCompareScene = "Assets/HotUpdateAsset/Enlightenment/Enli_0/CompareSizes/CompareSizes.scene";

/// Drags the board's tiles into place over `framesPerTile` frames each; calls `each` on every frame.
void playCompareSizes(GameRun& run, int framesPerTile, const std::function<void()>& each) {
    CompareSizeController* c = CompareSizeController::Instance();
    const std::vector<int> target = c->TargetOrder;
    for (std::size_t i = 0; i < target.size() && c->isPlay; ++i) {
        CompareSizeItem* tile = nullptr;
        for (auto& t : c->Items)
            if (t.get() && t.get()->Num == target[i]) tile = t.get();
        if (!tile || i >= c->Slots.size()) return;
        const lt::Vec2 from = centre(*tile), to = centre(*c->Slots[i].get());
        run.h.pointerDown(from);
        for (int f = 1; f <= framesPerTile; ++f) {
            const float k = float(f) / float(framesPerTile);
            const lt::Vec2 p = from + (to - from) * k;
            if (f == framesPerTile) run.h.pointerUp(p);
            else run.h.pointerMove(p);
            each();
        }
    }
    for (int f = 0; f < 3; ++f) each();
}

void BM_CompareSizesBusiestFrame(benchmark::State& state) {
    GameRun run("CompareSizes", kCompareScene, &RegisterCompareSizes);
    if (!run.open(state)) return;
    CompareSizeController* c = CompareSizeController::Instance();
    c->CurrNumCount = 6; // the largest board from the start
    c->CompareNumMin = 6;
    c->InitializeNumbers();
    run.h.step();
    double maxUs = 0;
    bool done = false;
    while (!done) {
        playCompareSizes(run, 20, [&] {
            if (done || !state.KeepRunning()) {
                done = true;
                run.h.step();
                return;
            }
            maxUs = std::max(maxUs, run.frame());
        });
    }
    state.counters["max_us"] = maxUs;
    state.counters["score"] = c->Score;
}
BENCHMARK(BM_CompareSizesBusiestFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_CompareSizesTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        GameRun run("CompareSizes", kCompareScene, &RegisterCompareSizes);
        if (!run.open(state)) return;
        CompareSizeController* c = CompareSizeController::Instance();
        c->WaitTime = 40;
        int frames = 0;
        long rss1 = 0;
        std::size_t objects1 = 0;
        // Ten minutes: the clock is kept from running out so that boards keep coming.
        while (frames < 36000) {
            playCompareSizes(run, 12, [&] {
                run.frame();
                c->CurrTime = std::max(c->CurrTime, 20.f);
                if (++frames == 3600) {
                    rss1 = rssKb();
                    objects1 = liveObjects(run.h.engine());
                }
            });
        }
        state.counters["rss_growth_kb"] = double(rssKb() - rss1);
        state.counters["objects_1min"] = double(objects1);
        state.counters["objects_10min"] = double(liveObjects(run.h.engine()));
        state.counters["boards"] = c->Score / 2;
    }
}
BENCHMARK(BM_CompareSizesTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- MatchingMaster: ten minutes of ten-picture boards, a match tapped every 8 frames, each won board
// dealing the next by a scene reload. "max_us" is the slowest frame (a reload), "max_play_us" the slowest
// frame of play (no reload in it), "mean_us" the mean.

constexpr const char* kMatchingScene = "Assets/HotUpdateAsset/FusedVision/Fuse_0/MatchingMaster/MatchingMaster.scene";

MatchingGameManager* matching(GameRun& run) {
    lt::SceneObject* o = run.h.engine().find("MatchingMaster");
    return o ? o->getComponent<MatchingGameManager>() : nullptr;
}

/// Plays boards for `frames` frames: every `gap` frames the next untapped match is tapped; an over
/// board is left through the end button's reload. Calls `each` with every frame's time.
void playMatching(GameRun& run, int frames, int gap, const std::function<void(double, bool)>& each) {
    int reloadFrames = 0;
    for (int f = 0; f < frames; ++f) {
        MatchingGameManager* m = matching(run);
        if (m && f % gap == 0) {
            if (m->Over()) {
                m->LoadScene(false);
                reloadFrames = 3; // the reload lands in one of the next frames
            } else {
                // The next match still waiting for its tap (a tapped picture has no handler left).
                for (const auto& [pic, match] : m->Pictures()) {
                    lt::SceneObject* o = pic.get();
                    auto* button = o ? o->getComponent<lt::Button>() : nullptr;
                    if (!match || !button || button->onClick.listenerCount() == 0) continue;
                    const lt::Vec2 p = centre(*o->getComponent<lt::RectTransform>());
                    run.h.pointerDown(p);
                    run.h.pointerUp(p);
                    break;
                }
            }
        }
        each(run.frame(), reloadFrames > 0);
        if (reloadFrames > 0) --reloadFrames;
    }
}

void BM_MatchingMasterTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        GameRun run("MatchingMaster", kMatchingScene, &RegisterMatchingMaster, hardest);
        if (!run.open(state)) return;
        double maxUs = 0, maxPlayUs = 0, totalUs = 0;
        long rss1 = 0;
        std::size_t objects1 = 0;
        int frame = 0;
        playMatching(run, 36000, 8, [&](double us, bool reloading) {
            maxUs = std::max(maxUs, us);
            if (!reloading) maxPlayUs = std::max(maxPlayUs, us);
            totalUs += us;
            if (++frame == 3600) {
                rss1 = rssKb();
                objects1 = liveObjects(run.h.engine());
            }
        });
        state.counters["mean_us"] = totalUs / frame;
        state.counters["max_us"] = maxUs;
        state.counters["max_play_us"] = maxPlayUs;
        state.counters["rss_growth_kb"] = double(rssKb() - rss1);
        state.counters["objects_1min"] = double(objects1);
        state.counters["objects_10min"] = double(liveObjects(run.h.engine()));
        state.counters["levels"] = MatchingGameManager::_level;
    }
}
BENCHMARK(BM_MatchingMasterTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- WhackMole: ten minutes of one-minute games on the twelve-hole map at the fastest difficulty, each
// restarted directly when it ends, every good picture tapped as soon as it is up; "max_us" the slowest
// frame (restarts included), "mean_us" the mean; memory from the end of the second minute (the first
// game's end and restart have happened by then).

constexpr const char* kWhackScene = "Assets/HotUpdateAsset/FineVision/Fine_0/WhackMole/WhackMole.scene";

void BM_WhackMoleTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        GameRun run("WhackMole", kWhackScene, &RegisterWhackMole, hardest);
        if (!run.open(state)) return;
        const auto manager = [&] {
            lt::SceneObject* o = run.h.engine().find("WhackMole");
            return o ? o->getComponent<WhackMole_GameManager>() : nullptr;
        };
        run.prefs->setInt(WhackMole_GameManager::kLevelKey, 2); // the twelve-hole map from the first restart
        manager()->LoadScene(false);
        run.h.step(3);
        double maxUs = 0, totalUs = 0;
        long rss1 = 0;
        std::size_t objects1 = 0;
        int taps = 0, games = 0, best = 0;
        for (int frame = 1; frame <= 36000; ++frame) {
            WhackMole_GameManager* m = manager();
            if (m && !m->IsStartGame) {
                best = std::max(best, m->Score);
                ++games;
                m->LoadScene(false);
            }
            for (WhackMole_Item* item : run.h.engine().findObjectsOfType<WhackMole_Item>())
                if (item->Tappable() && item->Id < 3) {
                    const lt::Vec2 p = centre(*item);
                    run.h.pointerDown(p);
                    run.h.pointerUp(p);
                    ++taps;
                    break;
                }
            const double us = run.frame();
            maxUs = std::max(maxUs, us);
            totalUs += us;
            if (frame == 7200) { // after the first game ended and restarted
                rss1 = rssKb();
                objects1 = liveObjects(run.h.engine());
            }
        }
        state.counters["mean_us"] = totalUs / 36000;
        state.counters["max_us"] = maxUs;
        state.counters["rss_growth_kb"] = double(rssKb() - rss1);
        state.counters["objects_2min"] = double(objects1);
        state.counters["objects_10min"] = double(liveObjects(run.h.engine()));
        state.counters["taps"] = taps;
        state.counters["games"] = games;
        state.counters["best"] = best;
    }
}
BENCHMARK(BM_WhackMoleTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- ZereriAlphabet: ten minutes of letters rising (a new one every 1.8 s, each flying about 25 s) while
// the tongue shoots at the lowest letter whenever it is back; each game ending is restarted through the
// restart flag; "max_us" the slowest frame (restarts included), "mean_us" the mean.

constexpr const char* kZereriScene = "Assets/HotUpdateAsset/Enlightenment/Enli_0/ZereriAlphabet/ZereriAlphabet.scene";

void BM_ZereriAlphabetTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        GameRun run("ZereriAlphabet", kZereriScene, &RegisterZereriAlphabet);
        ZereriGameManager::isStart = true;
        if (!run.open(state)) return;
        double maxUs = 0, totalUs = 0;
        long rss1 = 0;
        std::size_t objects1 = 0, lettersMax = 0;
        int games = 0, shots = 0;
        for (int frame = 1; frame <= 36000; ++frame) {
            lt::Engine& e = run.h.engine();
            lt::SceneObject* root = e.find("ZereriAlphabet");
            auto* gm = root ? root->getComponent<ZereriGameManager>() : nullptr;
            lt::SceneObject* t = e.find("ZereriAlphabet/Tongue");
            auto* tongue = t ? t->getComponent<ZereriLine>() : nullptr;
            if (gm && gm->Over()) {
                ++games;
                gm->BtnRestart(true);
            } else if (tongue && frame % 20 == 0 && !tongue->shooting && !tongue->returning) {
                const std::vector<ZereriLetterMove*> ls = e.findObjectsOfType<ZereriLetterMove>();
                lettersMax = std::max(lettersMax, ls.size());
                const ZereriLetterMove* low = nullptr;
                for (const ZereriLetterMove* l : ls)
                    if (!l->isGrabbed && (!low || l->transform().position().y < low->transform().position().y)) low = l;
                if (low) {
                    const lt::SceneCamera* cam = lt::SceneCamera::main(e);
                    const lt::Vec3 s = cam->worldToScreenPoint(low->transform().position());
                    run.h.pointerDown({s.x, s.y});
                    run.h.pointerUp({s.x, s.y});
                    ++shots;
                }
            }
            const double us = run.frame();
            maxUs = std::max(maxUs, us);
            totalUs += us;
            if (frame == 7200) {
                rss1 = rssKb();
                objects1 = liveObjects(e);
            }
        }
        state.counters["mean_us"] = totalUs / 36000;
        state.counters["max_us"] = maxUs;
        state.counters["rss_growth_kb"] = double(rssKb() - rss1);
        state.counters["objects_2min"] = double(objects1);
        state.counters["objects_10min"] = double(liveObjects(run.h.engine()));
        state.counters["letters_max"] = double(lettersMax);
        state.counters["shots"] = shots;
        state.counters["games"] = games;
    }
}
BENCHMARK(BM_ZereriAlphabetTenMinutes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
