// Renderer costs: a bare clear-and-present loop at the reference resolution, and the CPU cost of
// building and batching a busy frame (2000 sprites and 200 labels), plus that frame drawn on Mesa.
#include "engine/render/GlRenderer.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <random>
#include <string>

namespace lt {
namespace {

constexpr int kWidth = 1080, kHeight = 2340;

// The window and renderer shared by the GL benchmarks. The renderer is built on the window, so it
// is declared second and destroyed first.
struct Gl {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    static Gl& get() {
        // Created once, on the first call. If no window can be made both pointers stay null, which
        // is why each benchmark tests the renderer before its loop.
        static Gl g = [] {
            Gl r;
            // Must be set before the window is created, because SDL chooses its video driver when
            // video starts. The last argument replaces a value already in the environment.
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            unsetenv("DISPLAY");
            WindowConfig cfg;
            cfg.width = kWidth;
            cfg.height = kHeight;
            cfg.hidden = true;
            // With vsync on, present() could wait for the display and the result would show the
            // refresh rate instead of the cost.
            cfg.vsync = false;
            r.window = Window::create(cfg);
            if (r.window) r.renderer = std::make_unique<GlRenderer>(*r.window);
            return r;
        }();
        return g;
    }
};

void BM_ClearAndPresent(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) return state.SkipWithError("no GL context");
    for (auto _ : state) {
        gl.renderer->beginFrame();
        gl.renderer->clear(Color::hex(0xFFF6E5));
        gl.renderer->present();
    }
    // kIsRate divides the count by the elapsed time: 300 iterations in 1.5 seconds show as 200
    // fps.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is used because waiting, and work done on the driver's own threads, would be missing
// from this thread's CPU time.
BENCHMARK(BM_ClearAndPresent)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same with a wait for the GPU each frame: Mesa defers clears, so this is the cost actually paid.
void BM_ClearPresentAndFinish(benchmark::State& state) {
    Gl& gl = Gl::get();
    if (!gl.renderer) return state.SkipWithError("no GL context");
    for (auto _ : state) {
        gl.renderer->beginFrame();
        gl.renderer->clear(Color::hex(0xFFF6E5));
        gl.renderer->present();
        gl.renderer->finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClearPresentAndFinish)->UseRealTime()->Unit(benchmark::kMillisecond);

// A busy screen: sprites over eight textures at random places and sorting orders, and labels.
struct Scene {
    // The sprites, rects and orders run in parallel: index i in each describes the same sprite, so
    // they must grow together.
    std::vector<SpritePtr> sprites;
    std::vector<Rect> rects;
    std::vector<int> orders;
    std::vector<TextLayoutResult> labels;
    FontPtr font;

    Scene() {
        // The fixed seed gives the same sequence on every run, so results can be compared between
        // builds.
        std::mt19937 rng(7);
        std::vector<TexturePtr> textures;
        for (int i = 0; i < 8; ++i) textures.push_back(std::make_shared<Texture>(Image(128, 128)));
        for (int i = 0; i < 2000; ++i) {
            auto s = Sprite::fromTexture(textures[rng() % textures.size()]);
            // Every fourth sprite, 500 in all, gets a border and so takes the sliced path in
            // build().
            if (i % 4 == 0) s->border = {16, 16, 16, 16};
            sprites.push_back(s);
            // Braces evaluate their elements left to right, so the random draws keep a fixed
            // order. Widths and heights fall between 64 and 191.
            rects.push_back({float(rng() % kWidth), float(rng() % kHeight), 64.f + rng() % 128, 64.f + rng() % 128});
            orders.push_back(int(rng() % 4));
        }
        font = Font::load("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2);
        // Without the font the labels stay empty; the benchmarks check the font and skip
        // themselves.
        if (!font) return;
        TextStyle style;
        style.font = font;
        style.fontSize = 44;
        style.color = Color::hex(0x4A3426);
        style.hAlign = HAlign::Center;
        style.vAlign = VAlign::Middle;
        // Labels are laid out once here, so build() pays only for drawing them and layout is timed
        // by its own benchmark. The numbers run from 1000 to 8363, which keeps every label at four
        // digits.
        for (int i = 0; i < 200; ++i)
            labels.push_back(layoutText("历史最佳：" + std::to_string(1000 + i * 37), style,
                                        {float(rng() % 800), float(rng() % 2200), 280, 60}));
    }
    static Scene& get() {
        static Scene s;
        return s;
    }

    // Refills the caller's list and mesh builder, which are reused from frame to frame. The order
    // matters: clear, add the view, add the geometry, then finish() before anyone reads the
    // batches.
    void build(DrawList& list, MeshBuilder& mesh) const {
        list.clear();
        RenderView view;
        view.viewProjection = glm::ortho(0.f, float(kWidth), 0.f, float(kHeight), -1.f, 1.f);
        list.addView(view);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            SpriteShape shape;
            shape.sprite = sprites[i].get();
            shape.rect = rects[i];
            shape.type = sprites[i]->hasBorder() ? ImageType::Sliced : ImageType::Simple;
            // The builder is shared by all sprites; without this, each mesh would also contain the
            // sprites before it.
            mesh.clear();
            appendSprite(mesh, shape);
            list.addMesh(Material::textured(sprites[i]->texture), {0, orders[i], std::uint32_t(i)}, mesh);
        }
        // Labels take sorting order 4, one above the sprites' highest order of 3.
        for (std::size_t i = 0; i < labels.size(); ++i)
            drawText(list, labels[i], Material{}, {0, 4, std::uint32_t(i)});
        list.finish();
    }
};

void BM_BuildAndBatch2000Sprites200Labels(benchmark::State& state) {
    const Scene& scene = Scene::get();
    if (!scene.font) return state.SkipWithError("no font");
    DrawList list;
    MeshBuilder mesh;
    for (auto _ : state) {
        scene.build(list, mesh);
        benchmark::DoNotOptimize(list.batches().data());
    }
    // Read after the loop, from the last build. The scene does not change between builds, so one
    // list stands for all of them.
    state.counters["batches"] = double(list.batches().size());
    state.counters["triangles"] = double(list.indices().size() / 3);
}
BENCHMARK(BM_BuildAndBatch2000Sprites200Labels)->Unit(benchmark::kMicrosecond);

// Times the layout of the same texts that Scene prepares, including the building of each string.
void BM_Layout200Labels(benchmark::State& state) {
    const Scene& scene = Scene::get();
    if (!scene.font) return state.SkipWithError("no font");
    TextStyle style;
    style.font = scene.font;
    style.fontSize = 44;
    for (auto _ : state)
        for (int i = 0; i < 200; ++i)
            benchmark::DoNotOptimize(layoutText("历史最佳：" + std::to_string(1000 + i * 37), style, {0, 0, 280, 60}));
}
BENCHMARK(BM_Layout200Labels)->Unit(benchmark::kMicrosecond);

// Rebuilds the list every frame, so the time includes the CPU work of the build benchmark as well
// as the drawing. finish() makes the frame wait for the GPU work it caused.
void BM_DrawBusyFrameOnGl(benchmark::State& state) {
    Gl& gl = Gl::get();
    const Scene& scene = Scene::get();
    if (!gl.renderer || !scene.font) return state.SkipWithError("no GL context or font");
    DrawList list;
    MeshBuilder mesh;
    for (auto _ : state) {
        scene.build(list, mesh);
        gl.renderer->beginFrame();
        gl.renderer->clear(Color::hex(0xFFF6E5));
        gl.renderer->draw(list);
        gl.renderer->present();
        gl.renderer->finish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawBusyFrameOnGl)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace lt

BENCHMARK_MAIN();
