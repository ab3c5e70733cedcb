// Frame cost of the 3D scene pass on the software GL renderer (Mesa llvmpipe, offscreen) at the
// reference resolution: a turning tower of 20 lit ring tiers seen by a perspective camera.
#include "engine/core/SceneObject.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/Harness.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/world3d/DirectionalLight.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/sandbox/RingTower.h"
#include "games/sandbox/TowerSpinner.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace lt {
namespace {

constexpr int kWidth = 1080, kHeight = 2340;

struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    static Gl& get() {
        static Gl g = [] {
            Gl r;
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            WindowConfig cfg;
            cfg.width = 64;
            cfg.height = 64;
            cfg.hidden = true;
            cfg.vsync = false;
            r.window = Window::create(cfg);
            if (r.window) r.renderer = std::make_unique<GlRenderer>(*r.window);
            return r;
        }();
        return g;
    }
};

// `tiers` ring tiers on a turning tower (each re-transformed every frame), a column, a light.
void BM_LitRingTiers(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) return state.SkipWithError("no GL context");
    {
        Harness h;
        Engine& e = h.engine();
        e.screen().width = kWidth;
        e.screen().height = kHeight;
        SceneRenderer& pass = installSceneRenderer(e, *gl.renderer);
        RenderTargetPtr target = gl.renderer->createRenderTarget(kWidth, kHeight);
        pass.setTarget(target);
        SceneObject* cam = e.createObject("Camera");
        cam->transform().setPosition({0, 3, -16});
        cam->transform().setEulerAngles({25, 0, 0});
        auto* c = cam->addComponent<SceneCamera>();
        c->orthographic = false;
        c->fieldOfView = 70;
        e.createObject("Sun")->addComponent<DirectionalLight>()->transform().setEulerAngles({50, 30, 0});
        SceneObject* tower = e.createObject("Tower");
        tower->setActive(false);
        auto* rings = tower->addComponent<RingTower>();
        rings->tiers = int(state.range(0));
        rings->spacing = 1.2f;
        rings->colliders = false;
        tower->addComponent<TowerSpinner>()->degreesPerSecond = 90;
        tower->setActive(true);
        for (auto _ : state) {
            h.step();
            gl.renderer->finish();
        }
        state.counters["triangles"] = double(pass.lastList().indices().size() / 3);
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        gl.renderer->setTarget(nullptr);
    }
}
BENCHMARK(BM_LitRingTiers)->Arg(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lt

BENCHMARK_MAIN();
