// Frames per second of the ball game in play on the software GL renderer (Mesa llvmpipe, offscreen) at the
// reference resolution 1080 x 2340: the game's own scene from its package, 20 tiers, the stack swung by
// drags, the 3D pass and the interface drawn into an offscreen target and waited for every frame.
//
//   bash bench/games/ballrescue_fps.sh   runs this next to bench_render's bare clear-and-present loop
#include "bench/games/BallRescueRun.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kWidth = 1080, kHeight = 2340;

struct Gl {
    std::unique_ptr<lt::Window> window;
    std::unique_ptr<lt::GlRenderer> renderer;
    static Gl& get() {
        static Gl g = [] {
            Gl r;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            lt::WindowConfig cfg;
            cfg.width = 64;
            cfg.height = 64;
            cfg.hidden = true;
            cfg.vsync = false;
            r.window = lt::Window::create(cfg);
            if (r.window) r.renderer = std::make_unique<lt::GlRenderer>(*r.window);
            return r;
        }();
        return g;
    }
};

void BM_BallRescueInPlayOnGl(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) return state.SkipWithError("no GL context");
    {
        BallRescueRun run(state, *gl.renderer);
        if (!run.ok) return;
        lt::RenderTargetPtr target = gl.renderer->createRenderTarget(kWidth, kHeight);
        run.pass->setTarget(target);
        int frame = 0;
        for (auto _ : state) {
            run.frame(frame++);
            gl.renderer->finish();
        }
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["tiers_left"] = BallRescueGamePlay::Instance ? double(BallRescueGamePlay::Instance->Tiers().size()) : 0;
        gl.renderer->setTarget(nullptr);
    }
}
BENCHMARK(BM_BallRescueInPlayOnGl)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
