// Frame cost of the 3D scene pass on the software GL renderer (Mesa llvmpipe, offscreen) at the
// reference resolution: a turning stack of 20 lit ring tiers (the ball game's own tiers, each built of its
// solid and glass segments) seen by a perspective camera.
#include "engine/core/SceneObject.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Window.h"
#include "engine/testing/Harness.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/world3d/DirectionalLight.h"
#include "engine/world3d/MeshFilter.h"
#include "engine/world3d/MeshRenderer.h"
#include "games/BallRescue/BallRescueGamePlay.h"
#include "games/BallRescue/BallRescueTier.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace lt {
namespace {

constexpr int kWidth = 1080, kHeight = 2340;

// One window and renderer shared by the benchmark runs: the static in get() is built on the first
// call and reused after that. The window is declared before the renderer, so the renderer, which
// was made from it, is destroyed first.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    static Gl& get() {
        static Gl g = [] {
            Gl r;
            // Set before Window::create(), since SDL reads the driver name when its video starts.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            WindowConfig cfg;
            // The window can stay tiny because frames go to a kWidth by kHeight render target.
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

// `tiers` ring tiers on a turning stack (each re-transformed every frame) and a light, seen as in the game.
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
        cam->transform().setPosition({0, 4.1f, -8.6f});
        cam->transform().setEulerAngles({25, 0, 0});
        auto* c = cam->addComponent<SceneCamera>();
        c->orthographic = false;
        c->fieldOfView = 50;
        e.createObject("Sun")->addComponent<DirectionalLight>()->transform().setEulerAngles({50, 30, 0});
        SceneObject* stack = e.createObject("Stack");
        BallRescueAmbientColorSet colors;
        colors.yuanhuan = Color::hex(0x9CCC65);
        colors.toumingyuanhuan = Color::hex(0xD7EAC1, 0.66f);
        for (int i = 0; i < int(state.range(0)); ++i) {
            SceneObject* t = e.createObject("Tier" + std::to_string(i), stack);
            t->setActive(false);
            auto* tier = t->addComponent<BallRescuePlatformObj>();
            tier->Solid = {0, 1, 2, 5, 6, 9};
            tier->Perfect = {105};
            t->transform().setLocalPosition({0, -BallRescueRules::kTierStep * float(i), 0});
            t->transform().setLocalEulerAngles({0, float(i * 35 % 360), 0});
            t->setActive(true); // builds its segments
            tier->ApplyColors(colors);
        }
        float yaw = 0;
        for (auto _ : state) {
            yaw += 90.f / 60.f; // the stack turns as under a steady drag
            stack->transform().setLocalEulerAngles({0, yaw, 0});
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
