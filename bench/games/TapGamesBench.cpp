// Main-thread time of one frame of the tap-and-drag training games at their busiest, and their memory
// over ten minutes of virtual play, in the headless frame loop with the null renderer (rules, layout and
// the render pass's batching; no GL). Scenes come from the packages the content tool built.
//
//   bench_tapgames [benchmark flags]
//
// Reported per game: mean time per frame (the benchmark's figure), the slowest frame ("max_us"), and for
// the ten-minute runs the resident-memory growth between the end of the first minute and the end
// ("rss_growth_kb") and the live scene objects at those two points.
#include "app/core/App.h"
#include "app/core/GameStatic.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/SceneDocument.h"
#include "engine/media/MediaTypes.h"
#include "engine/packages/PackageAssetResolver.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "engine/world3d/RegisterWorld3DTypes.h"
#include "games/CompareSizes/CompareSizeController.h"
#include "games/CompareSizes/CompareSizeItem.h"
#include "games/CompareSizes/CompareSizeSlot.h"
#include "games/CompareSizes/CompareSizesTypes.h"
#include "games/common/GameRandom.h"
#include "tests/support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

class PackageScene final : public lt::SceneSource {
public:
    PackageScene(std::string name, std::string path, lt::AssetBundlePtr bundle)
        : name_(std::move(name)), path_(std::move(path)), bundle_(bundle),
          resolver_(std::vector<lt::AssetBundlePtr>{std::move(bundle)},
                    std::make_shared<lt::FolderAssetResolver>(lt::test::binDir() + "/Resources/UI")) {}
    std::optional<bool> build(lt::Engine& e, const std::string& name, lt::Scene& scene, std::string& error) override {
        if (name != name_) return std::nullopt;
        lt::TextAssetPtr text = bundle_->loadText(path_);
        if (!text) return false;
        lt::DocumentBuild b = lt::buildSceneDocument(e, text->text, path_, scene, &resolver_);
        error = b.error;
        return b.ok;
    }

private:
    std::string name_, path_;
    lt::AssetBundlePtr bundle_;
    lt::PackageAssetResolver resolver_;
};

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

/// One game scene in the harness, straight into play (IsGameMain false).
struct GameRun {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "lt-bench-tapgames";
    std::unique_ptr<lt::Preferences> prefs;
    lt::NullRenderer renderer;
    lt::Harness h;

    bool open(const std::string& package, const std::string& scenePath, void (*registerTypes)(lt::Engine&),
              benchmark::State& state) {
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
        lt::registerWorld3DTypes(e);
        lt::registerMediaTypes(e);
        registerTypes(e);
        e.ownService(std::make_shared<lt::SceneIncludes>(lt::test::sourceDir() + "/content/resources/Templates"));
        std::string lower = package;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        auto bundle = lt::AssetBundle::loadFromFile(lt::test::binDir() + "/content-root/Lumitrek/Dravel/Android/100/" +
                                                    package + "/" + lower + ".bundle");
        if (!bundle) {
            state.SkipWithError("the package is not built");
            return false;
        }
        e.addSceneSource(std::make_shared<PackageScene>(package, scenePath, bundle));
        GameStatic::IsGameMain = false;
        if (!e.loadSceneNow(package)) {
            state.SkipWithError("the scene does not build");
            return false;
        }
        lt::installSceneRenderer(e, renderer);
        h.step(2);
        return true;
    }
    /// Runs one frame and returns its main-thread time in microseconds.
    double frame() {
        const auto t0 = std::chrono::steady_clock::now();
        h.engine().runFrame(lt::Nanos(16'666'667));
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    ~GameRun() {
        h.engine().shutdown();
        App() = AppServices{};
        std::filesystem::remove_all(dir);
    }
};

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
    GameRun run;
    if (!run.open("CompareSizes", kCompareScene, &RegisterCompareSizes, state)) return;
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
        GameRun run;
        if (!run.open("CompareSizes", kCompareScene, &RegisterCompareSizes, state)) return;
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

} // namespace

BENCHMARK_MAIN();
