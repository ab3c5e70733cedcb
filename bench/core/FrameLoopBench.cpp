// The frame loop's own cost: 10 000 objects each with an updating component, against a plain loop making
// the same 10 000 virtual calls. The engine's overhead should stay within 2x of the plain loop.
#include "engine/core/Engine.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 10000;

class Spinner : public lt::Component {
public:
    float angle = 0;
    void update() override { angle += 1.f / 60; }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void update(float dt) = 0;
};
struct PlainSpinner : PlainBase {
    float angle = 0;
    void update(float dt) override { angle += dt; }
};

void BM_EngineFrame(benchmark::State& state) {
    lt::logger().setStderr(false);
    lt::Engine engine;
    for (int i = 0; i < kObjects; ++i) engine.createObject("o")->addComponent<Spinner>();
    engine.stepFrames(2);
    for (auto _ : state) engine.runFrame(lt::kNanosPerSecond / 60);
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_EngineFrame);

/// The same virtual calls on objects as large as a component, so only the loop's own work differs.
struct PaddedSpinner : PlainSpinner {
    char payload[sizeof(Spinner) - sizeof(PlainSpinner)] = {};
};

template <class T>
void BM_PlainLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(std::make_unique<T>());
    float dt = 1.f / 60;
    for (auto _ : state) {
        for (auto& o : objects) o->update(dt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainLoop<PlainSpinner>);
BENCHMARK(BM_PlainLoop<PaddedSpinner>);

} // namespace

BENCHMARK_MAIN();
