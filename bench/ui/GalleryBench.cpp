// Frames per second of the widget gallery scene at the reference resolution (1080 x 2340) drawn by the GL
// renderer on Mesa's software rasteriser (offscreen driver), against a bare clear-and-present loop at the
// same size; both wait for the GPU each frame, since Mesa defers work until then. The ratio of the two
// is what the interface costs per frame.
//
// The renderer tracks damage as the app's does: a frame redraws only where it differs from the last one.
// BM_GalleryFrame is the long run (the carousel rests five seconds and slides for half a second, so most
// frames repeat the last); BM_GallerySlideFrame times only the frames that redraw something (the carousel
// sliding and its indicators switching), the worst case. --full-redraw draws every frame whole instead;
// --through-picture keeps the frames in a picture of the renderer's own copied to the window at each swap
// (what a window that loses its content on a swap takes) instead of in the window itself.
//
//   bench_gallery [--resources DIR] [--shot FILE.png] [--fill] [--full-redraw | --through-picture]
//                 [benchmark flags]
//
// --shot writes one frame of the gallery (after its first second) as a PNG and exits; --fill prints where
// one frame's pixels go, batch by batch, and exits; --resources is the built-in resource folder (default:
// Resources beside the program). The frame benchmark also reports one frame's fill in screens
// (blended / unblended pixels over 1080 x 2340), counted outside the timed loop: with damage tracking, what
// that frame redraws.
#include "app/account/AccountTypes.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/AppInfo.h"
#include "engine/core/SceneDocument.h"
#include "engine/render/FillArea.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/Harness.h"
#include "engine/ui/FolderAssetResolver.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1080, kHeight = 2340;
const lt::Color kCream = lt::Color::hex(0xFFF6E5);
std::filesystem::path gResources;
lt::DamageTracking gTracking = lt::DamageTracking::On;

struct Gl {
    std::unique_ptr<lt::Window> window;
    std::unique_ptr<lt::GlRenderer> renderer;
    std::string error;
    static Gl& get() {
        static Gl g = [] {
            Gl r;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            lt::WindowConfig cfg;
            cfg.width = kWidth;
            cfg.height = kHeight;
            cfg.hidden = true;
            cfg.vsync = false;
            r.window = lt::Window::create(cfg, &r.error);
            if (r.window) r.renderer = std::make_unique<lt::GlRenderer>(*r.window);
            return r;
        }();
        return g;
    }
};

// The gallery loaded by name the way the app loads built-in scenes, drawn into the window.
struct Gallery {
    lt::Harness h;
    bool ok = false;
    explicit Gallery(lt::Renderer& renderer) {
        lt::Engine& e = h.engine();
        e.screen().width = kWidth;
        e.screen().height = kHeight;
        lt::registerUiTypes(e);
        lt::installUi(e);
        lt::installTweens(e);
        RegisterAccountTypes(e);
        lt::SceneRenderer& scene = lt::installSceneRenderer(e, renderer);
        scene.backgroundColor = kCream;
        e.addSceneSource(std::make_shared<lt::DocumentSceneSource>(
            gResources / "Scenes", std::make_shared<lt::FolderAssetResolver>(gResources / "UI")));
        ok = e.loadSceneNow("Gallery");
        h.step(2); // fonts open, glyphs rasterise, caches fill
    }
};

void BM_ClearAndPresent(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) return state.SkipWithError(("no GL context: " + gl.error).c_str());
    gl.renderer->setDamageTracking(lt::DamageTracking::Off); // the bare loop: every frame cleared whole
    for (auto _ : state) {
        gl.renderer->beginFrame();
        gl.renderer->clear(kCream);
        gl.renderer->present();
        gl.renderer->finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearAndPresent)->UseRealTime()->Unit(benchmark::kMillisecond);

// A whole engine frame: input, the carousel's schedule and tweens, layout, batching and drawing.
void BM_GalleryFrame(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) return state.SkipWithError(("no GL context: " + gl.error).c_str());
    gl.renderer->setDamageTracking(gTracking);
    Gallery g(*gl.renderer);
    if (!g.ok) return state.SkipWithError("the Gallery scene did not load");
    gl.renderer->countFill(true);
    const lt::RenderStats counted = gl.renderer->stats();
    g.h.step();
    gl.renderer->countFill(false);
    const double screen = double(kWidth) * kHeight;
    state.counters["blendedScreens"] = double(gl.renderer->stats().blendedPixels - counted.blendedPixels) / screen;
    state.counters["opaqueScreens"] = double(gl.renderer->stats().opaquePixels - counted.opaquePixels) / screen;
    const lt::RenderStats before = gl.renderer->stats();
    for (auto _ : state) {
        g.h.step();
        gl.renderer->present();
        gl.renderer->finish();
    }
    const lt::RenderStats& after = gl.renderer->stats();
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["redrawnScreens"] = double(after.damagedPixels - before.damagedPixels) / screen / n;
    state.counters["unchanged"] = double(after.unchangedFrames - before.unchangedFrames) / n;
    state.counters["clears"] = double(after.clears - before.clears) / n;
    state.counters["opaque"] = double(after.opaqueBatches - before.opaqueBatches) / n;
    state.counters["uploads"] = double(after.textureUploads - before.textureUploads) / n;
    const auto& list = g.h.engine().service<lt::SceneRenderer>()->lastList();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["batches"] = double(list.batches().size());
    state.counters["triangles"] = double(list.indices().size() / 3);
}
BENCHMARK(BM_GalleryFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// Only the frames that redraw something: each iteration steps (untimed) over frames that repeat the last
// one and times the first that does not, whole (engine frame, drawing, present, waiting for the GPU).
void BM_GallerySlideFrame(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    Gl& gl = Gl::get();
    if (!gl.renderer) return state.SkipWithError(("no GL context: " + gl.error).c_str());
    gl.renderer->setDamageTracking(gTracking);
    Gallery g(*gl.renderer);
    if (!g.ok) return state.SkipWithError("the Gallery scene did not load");
    // Past the first slide: the glyphs of every panel are drawn once (a new glyph changes the atlas, and
    // with it every label: the slides after the first are the ones that repeat).
    g.h.advance(6);
    g.h.step();
    gl.renderer->present();
    double redrawn = 0;
    for (auto _ : state) {
        for (int tries = 0;; ++tries) {
            const std::uint64_t unchanged = gl.renderer->stats().unchangedFrames;
            const std::uint64_t damaged = gl.renderer->stats().damagedPixels;
            const auto t0 = clock::now();
            g.h.step();
            gl.renderer->present();
            gl.renderer->finish();
            const auto t1 = clock::now();
            if (gl.renderer->stats().unchangedFrames == unchanged || tries > 3600) {
                state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
                redrawn += double(gl.renderer->stats().damagedPixels - damaged);
                break;
            }
        }
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["redrawnScreens"] = redrawn / (double(kWidth) * kHeight) / n;
}
BENCHMARK(BM_GallerySlideFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The gallery in the GL window for the one-off commands, or null with the reason on standard error.
std::unique_ptr<Gallery> openGallery() {
    Gl& gl = Gl::get();
    if (!gl.renderer) {
        std::fprintf(stderr, "no GL context: %s\n", gl.error.c_str());
        return nullptr;
    }
    auto g = std::make_unique<Gallery>(*gl.renderer);
    if (!g->ok) {
        std::fprintf(stderr, "the Gallery scene did not load\n");
        return nullptr;
    }
    return g;
}

int shot(const std::string& path) {
    Gl& gl = Gl::get();
    const std::unique_ptr<Gallery> opened = openGallery();
    if (!opened) return 1;
    Gallery& g = *opened;
    g.h.advance(1); // the carousel's first slide and the indicators' switch are over
    gl.renderer->setTarget(nullptr);
    const lt::Image img = gl.renderer->readPixels();
    if (img.empty() || !lt::savePng(img, path)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", path.c_str(), img.width, img.height);
    return 0;
}

bool opaqueImage(const lt::TexturePtr& t) {
    if (!t || t->image().empty()) return true;
    const auto& px = t->image().pixels;
    for (std::size_t i = 3; i < px.size(); i += 4)
        if (px[i] != 255) return false;
    return true;
}

// One frame's batches as recorded: what each samples, how many triangles, how many pixels they cover; the
// last line is what the renderer painted after its shortcuts (unblended opaque parts, left-out hidden ones).
int fill() {
    Gl& gl = Gl::get();
    const std::unique_ptr<Gallery> opened = openGallery();
    if (!opened) return 1;
    Gallery& g = *opened;
    gl.renderer->countFill(true);
    const lt::RenderStats before = gl.renderer->stats();
    g.h.step();
    const lt::RenderStats& after = gl.renderer->stats();
    const lt::DrawList& list = g.h.engine().service<lt::SceneRenderer>()->lastList();
    const double screen = double(kWidth) * kHeight;
    std::printf("%4s %-24s %9s %6s %5s %10s %7s\n", "#", "texture", "size", "tris", "tint", "pixels", "screens");
    for (std::size_t i = 0; i < list.batches().size(); ++i) {
        const lt::Batch& b = list.batches()[i];
        const lt::TexturePtr& t = b.material->texture;
        bool tintOpaque = true;
        for (std::uint32_t k = b.firstIndex; k < b.firstIndex + b.indexCount; ++k)
            tintOpaque = tintOpaque && list.vertices()[list.indices()[k]].color.a == 255;
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d%s", t ? t->width() : 0, t ? t->height() : 0, opaqueImage(t) ? "o" : "");
        const double px = lt::batchCoverage(list, b, {kWidth, kHeight});
        std::printf("%4zu %-24.24s %9s %6u %5s %10.0f %7.3f\n", i, t ? t->name.c_str() : "(white)", size,
                    b.indexCount / 3, tintOpaque ? "o" : "a", px, px / screen);
    }
    std::printf("blended %.3f screens, unblended %.3f screens, %llu colour clears\n",
                double(after.blendedPixels - before.blendedPixels) / screen,
                double(after.opaquePixels - before.opaquePixels) / screen,
                static_cast<unsigned long long>(after.clears - before.clears));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    gResources = lt::AppInfo::executableDir() / "Resources";
    std::string shotPath;
    bool fillOnly = false;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--shot") && i + 1 < argc) shotPath = argv[++i];
        else if (!std::strcmp(argv[i], "--resources") && i + 1 < argc) gResources = argv[++i];
        else if (!std::strcmp(argv[i], "--fill")) fillOnly = true;
        else if (!std::strcmp(argv[i], "--full-redraw")) gTracking = lt::DamageTracking::Off;
        else if (!std::strcmp(argv[i], "--through-picture")) gTracking = lt::DamageTracking::ThroughPicture;
        else rest.push_back(argv[i]);
    }
    if (!shotPath.empty()) return shot(shotPath);
    if (fillOnly) return fill();
    int n = int(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
