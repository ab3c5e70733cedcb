// CPU cost of one frame's layout and batching through the scene render pass with the null renderer:
// 2000 sprites and 200 text labels, (a) as interface images in a grid on a canvas, (b) as world sprites
// seen by a camera with canvas labels. "Steady" frames change nothing; "moving" frames move every item.
#include "engine/render/NullRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

namespace {

using namespace lt;

// One benchmark scene with its engine, reused for all frames of a run. The renderer is declared
// before the harness because members are destroyed in reverse order, so it outlives the engine it
// was installed into.
struct World {
    NullRenderer renderer;
    Harness h;
    SceneObject* grid = nullptr;
    std::vector<SceneObject*> items;
    World(bool worldSprites) {
        Engine& e = h.engine();
        registerUiTypes(e);
        installUi(e);
        installSceneRenderer(e, renderer);
        Image img(64, 64);
        for (auto& p : img.pixels) p = 200;
        auto atlas = std::make_shared<Texture>(std::move(img));
        auto sprite = Sprite::fromTexture(atlas);
        SceneObject* canvas = e.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<CanvasScaler>();
        grid = e.createObject("Grid", canvas);
        // The grid fills the canvas and places the images itself, which is why the image branch
        // below sets no positions.
        rectTransformOf(*grid).stretchToParent();
        auto* g = grid->addComponent<GridLayoutGroup>();
        g->cellSize = {20, 20};
        g->spacing = {2, 2};
        if (worldSprites) {
            SceneObject* cam = e.createObject("Camera");
            cam->transform().setPosition({0, 0, -10});
            cam->addComponent<SceneCamera>()->orthographicSize = 30;
            for (int i = 0; i < 2000; ++i) {
                SceneObject* o = e.createObject("S" + std::to_string(i));
                // Fifty sprites per row and forty rows, one unit apart: x runs from -25 to 24 and
                // y from -20 to 19. Sprite 73 lands at (-2, -19).
                o->transform().setPosition({float(i % 50) - 25.f, float(i / 50) - 20.f, 0});
                auto* s = o->addComponent<SpriteRenderer>();
                s->sprite = sprite;
                // Neighbours get orders 0, 1 and 2 in turn although they share one texture, so the
                // draw order differs from the creation order.
                s->sortingOrder = i % 3;
                items.push_back(o);
            }
        } else {
            for (int i = 0; i < 2000; ++i) {
                SceneObject* o = e.createObject("I" + std::to_string(i), grid);
                o->addComponent<UiImage>()->sprite = sprite;
                items.push_back(o);
            }
        }
        for (int i = 0; i < 200; ++i) {
            SceneObject* o = e.createObject("L" + std::to_string(i), canvas);
            RectTransform& rt = rectTransformOf(*o);
            rt.sizeDelta = {300, 60};
            // Four columns 250 apart and fifty rows 40 apart: label 199 sits at (350, 960). Each
            // label box is 300 by 60, larger than that spacing, so neighbouring boxes overlap.
            rt.anchoredPosition = {float(i % 4) * 250 - 400, float(i / 4) * 40 - 1000};
            auto* t = o->addComponent<Text>();
            t->text = "第" + std::to_string(i) + "关 得分";
            t->fontSize = 34;
        }
        h.step(2); // fonts open, glyphs rasterise, caches fill
    }
};

// Building the world stays outside the timed loop, so object creation and the two warm-up frames
// are not measured.
void frames(benchmark::State& state, bool worldSprites, bool moving) {
    World w(worldSprites);
    float x = 0;
    for (auto _ : state) {
        if (moving) {
            // x alternates between 1 and 0. World sprites therefore shift by +0.5 and then -0.5
            // and never drift away, while on the canvas only the grid's anchor changes and the
            // images follow their parent.
            x = x > 0 ? 0.f : 1.f;
            if (worldSprites)
                for (SceneObject* o : w.items) o->transform().translate({x - 0.5f, 0, 0});
            else
                w.grid->getComponent<RectTransform>()->anchoredPosition.x = x;
        }
        w.h.step();
    }
    // The counters describe the last frame drawn, not an average over the run.
    const auto& list = w.h.engine().service<SceneRenderer>()->lastList();
    state.counters["batches"] = double(list.batches().size());
    state.counters["triangles"] = double(list.indices().size() / 3);
}

void BM_CanvasImagesAndLabelsSteady(benchmark::State& s) { frames(s, false, false); }
void BM_CanvasImagesAndLabelsMoving(benchmark::State& s) { frames(s, false, true); }
void BM_WorldSpritesAndLabelsSteady(benchmark::State& s) { frames(s, true, false); }
void BM_WorldSpritesAndLabelsMoving(benchmark::State& s) { frames(s, true, true); }
BENCHMARK(BM_CanvasImagesAndLabelsSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasImagesAndLabelsMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldSpritesAndLabelsSteady)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldSpritesAndLabelsMoving)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
