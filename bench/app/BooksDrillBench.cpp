// Main-thread time per frame of the picture books and the hyperopia drill at their busiest, and their memory
// over ten minutes of virtual play, in the real application (headless, null renderer) against the reference
// server serving the built content root.
//
//   bench_books_drill [benchmark flags]
//
// Drill: manual mode, a new picture every frame once each picture has been shown once (shuffle, resize, sprite look-up, label), at 3 m from level
// 0.1 (the 1300-unit picture) through 1.5. Book: the narration playing with a page turned every frame.
// Memory: the drill in automatic mode and the book read to its end again and again (each end reloads the
// scene) for 36 000 frames of 1/60 s; "rss_growth_kb" is the resident size after minus before.
#include "app/core/App.h"
#include "app/core/HotUpdateCtr.h"
#include "app/hyperopia/QH_ConfigPanel.h"
#include "app/hyperopia/QH_DrillPanel.h"
#include "app/packages/AssetPackageRequest.h"
#include "app/training/picturebook/PictureBookConfig.h"
#include "app/training/picturebook/PictureBookCtr.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/net/Reachability.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/Dropdown.h"
#include "program/Application.h"
#include "tests/support/AppSession.h"
#include "tests/support/TestPaths.h"
#include "tools/server/testing/ServerProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

long rssKb() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * 4;
}

struct Session {
    std::filesystem::path dir;
    std::unique_ptr<lt::testing::ServerProcess> server;
    std::unique_ptr<Application> app;
    bool ok = false;

    lt::NullRenderer renderer; // the render pass batches into it, as a frame that draws would

    explicit Session(const std::string& package) {
        dir = std::filesystem::temp_directory_path() / ("lt-bench-" + package);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        lt::logger().setStderr(false);
        lt::testing::ServerProcess::Options o;
        o.contentDir = lt::test::binDir() + "/content-root";
        server = std::make_unique<lt::testing::ServerProcess>(o);
        lt::Reachability::setOverride(lt::ReachabilityOverride::ForceReachable);
        app = std::make_unique<Application>(lt::test::headlessApp(dir));
        if (!app->ok()) return;
        lt::test::pointAt(App().settings, server->baseUrl());
        if (!app->Start()) return;
        if (!engine().service<lt::SceneRenderer>()) lt::installSceneRenderer(engine(), renderer);
        engine().stepFrames(1);
        AssetPackageRequest::Instance()->UpdatePackage(package, nullptr);
        ok = lt::test::waitFor(engine(), [&] { return engine().activeScene().find(package == "QuantitativeHyperopia" ? "QH" : "Book"); },
                               std::chrono::seconds(20));
        engine().stepFrames(2);
    }
    ~Session() {
        app.reset();
        server.reset();
        lt::Reachability::setOverride(lt::ReachabilityOverride::None);
        std::filesystem::remove_all(dir);
    }
    lt::Engine& engine() { return app->engine(); }
    template <class T>
    T* comp(const std::string& path) {
        lt::SceneObject* o = engine().activeScene().find(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    /// One frame of 1/60 s; returns its main-thread time in microseconds.
    double frame() {
        const auto t0 = std::chrono::steady_clock::now();
        engine().runFrame(lt::Nanos(16'666'667));
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
};

bool startDrill(Session& s) {
    auto* config = s.comp<QH_ConfigPanel>("QH/ConfigPanel");
    if (!config) return false;
    s.comp<lt::Dropdown>("QH/ConfigPanel/Card/Distance/Dropdown")->setValue(2);
    config->But_Affirm();
    return lt::test::waitFor(s.engine(), [&] { return !s.comp<QH_DrillPanel>("QH/DrillPanel")->SpriteList.empty(); });
}

void BM_DrillBusiestFrame(benchmark::State& state) {
    Session s("QuantitativeHyperopia");
    if (!s.ok || !startDrill(s)) {
        state.SkipWithError("the drill did not start");
        return;
    }
    auto* drill = s.comp<QH_DrillPanel>("QH/DrillPanel");
    drill->ButtonSelfOnClick(); // manual
    // The first showing of each picture decodes it from the bundle: measured apart from the steady frames.
    double firstMaxUs = 0;
    for (int i = 0; i < 24; ++i) {
        drill->TrueOrFalseOnClick(true);
        firstMaxUs = std::max(firstMaxUs, s.frame());
    }
    double maxUs = 0;
    for (auto _ : state) {
        drill->TrueOrFalseOnClick(true);
        maxUs = std::max(maxUs, s.frame());
    }
    state.counters["max_us"] = maxUs;
    state.counters["first_show_max_us"] = firstMaxUs;
    state.counters["records"] = double(drill->DataDic.size());
    state.counters["virtual_s"] = s.engine().time().unscaledNow / 1e9;
}
BENCHMARK(BM_DrillBusiestFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

bool startBook(Session& s) {
    auto* ctr = s.comp<PictureBookCtr>("Book");
    if (!ctr) return false;
    ctr->ButtonStart();
    ctr->LoadChooseAudioCilp(s.engine().activeScene().find("Book/ChoosePanel/Stories/丑小鸭"));
    return lt::test::waitFor(s.engine(), [&] {
        auto* source = s.comp<lt::AudioSource>("Book");
        return source && source->isPlaying();
    });
}

void BM_BookBusiestFrame(benchmark::State& state) {
    Session s("AFTUglyDuckling");
    auto* pages = s.comp<PictureBookConfig>("Book/AudioPlayer/AudioChoose/丑小鸭");
    if (!s.ok || !pages) {
        state.SkipWithError("the book did not open");
        return;
    }
    // A page turn every frame for the whole narration.
    std::vector<TimeClip> turns;
    const std::string base = "Book/AudioPlayer/AudioChoose/丑小鸭/Page";
    for (int i = 0; i < 3000; ++i) {
        TimeClip c;
        c.timer = float(i) / 60.f;
        c.OpenObject = {lt::Handle<lt::SceneObject>(s.engine().activeScene().find(base + std::to_string((i + 1) % 6)))};
        c.CloseObject = {lt::Handle<lt::SceneObject>(s.engine().activeScene().find(base + std::to_string(i % 6)))};
        turns.push_back(c);
    }
    pages->TimeClipConfigs = turns;
    if (!startBook(s)) {
        state.SkipWithError("the narration did not start");
        return;
    }
    double maxUs = 0;
    for (auto _ : state) maxUs = std::max(maxUs, s.frame());
    state.counters["max_us"] = maxUs;
}
BENCHMARK(BM_BookBusiestFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

void BM_DrillTenMinutesMemory(benchmark::State& state) {
    Session s("QuantitativeHyperopia");
    if (!s.ok || !startDrill(s)) {
        state.SkipWithError("the drill did not start");
        return;
    }
    for (int i = 0; i < 600; ++i) s.frame(); // warm up: the first levels and their records
    const long before = rssKb();
    for (auto _ : state)
        for (int i = 0; i < 36000; ++i) s.frame();
    state.counters["rss_start_kb"] = double(before);
    state.counters["rss_growth_kb"] = double(rssKb() - before);
}
BENCHMARK(BM_DrillTenMinutesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BookTenMinutesMemory(benchmark::State& state) {
    Session s("AFTUglyDuckling");
    if (!s.ok || !startBook(s)) {
        state.SkipWithError("the book did not open");
        return;
    }
    long before = 0, middle = 0;
    int reads = 0;
    for (auto _ : state) {
        for (int i = 0; i < 36000 + 3600; ++i) {
            if (i == 3600) before = rssKb(); // after the first read and reload
            if (i == 3600 + 18000) middle = rssKb();
            s.frame();
            // The child resumes whenever the story waits for it.
            if (auto* ctr = s.comp<PictureBookCtr>("Book")) ctr->AudioUnPause();
            // The end reloads the scene on the choice: read the story again.
            if (auto* ctr = s.comp<PictureBookCtr>("Book"); ctr && ctr->ChooseName().empty() && s.comp<lt::AudioSource>("Book") &&
                                                            !s.comp<lt::AudioSource>("Book")->isPlaying()) {
                ctr->LoadChooseAudioCilp(s.engine().activeScene().find("Book/ChoosePanel/Stories/丑小鸭"));
                ++reads;
            }
        }
    }
    state.counters["rss_start_kb"] = double(before);
    state.counters["rss_growth_kb"] = double(rssKb() - before);
    state.counters["rss_growth_first_half_kb"] = double(middle - before);
    state.counters["reads"] = reads;
    auto* ctr = s.comp<PictureBookCtr>("Book");
    state.counters["book_time"] = ctr ? ctr->BookTime() : -1;
    state.counters["virtual_s"] = s.engine().time().unscaledNow / 1e9;
}
BENCHMARK(BM_BookTenMinutesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
