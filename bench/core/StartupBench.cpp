// Headless start-up: from nothing to the first frame of the start-up scene.
#include "program/Application.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_HeadlessStartupToFirstFrame(benchmark::State& state) {
    lt::logger().setStderr(false);
    const auto dir = std::filesystem::temp_directory_path() / "lumitrek_bench_startup";
    for (auto _ : state) {
        // Clears what the previous pass left, so each start-up begins without stored data; the
        // removal is inside the timed loop and counts.
        std::filesystem::remove_all(dir);
        LaunchOptions o;
        o.dataDir = dir.string();

        o.headless = true;
        // Destroyed at the end of each pass, also within the measured time.
        Application app(o);
        app.Start();
        app.engine().stepFrames(1);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartupToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
