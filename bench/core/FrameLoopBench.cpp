// The frame loop's own cost: 10 000 objects each with an updating component, against a plain loop making
// the same 10 000 virtual calls. The engine's overhead should stay within 2x of the plain loop.
#include "engine/core/Engine.h"

#include "PlainObjects.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kObjects = 10000;

class Spinner : public lt::Component {
public:
    float angle = 0;
    void update() override { angle += 1.f / 60; }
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

/// The same virtual calls on objects made in another translation unit (so gcc cannot devirtualise or inline
/// them), one block each, as small as possible or as large as a component, so only the loop's own work differs.
void BM_PlainLoop(benchmark::State& state) {
    const std::size_t blockSize = state.range(0) ? sizeof(Spinner) : 0;
    std::vector<bench::PlainPtr> objects;
    for (int i = 0; i < kObjects; ++i) objects.push_back(bench::makePlainSpinner(blockSize));
    float dt = 1.f / 60;
    for (auto _ : state) {
        for (auto& o : objects) {
            bench::PlainBase* p = o.get();
            benchmark::DoNotOptimize(p); // the compiler must assume any object: a real call through the vtable
            p->update(dt);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PlainLoop)->ArgName("componentSized")->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
