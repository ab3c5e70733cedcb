#!/usr/bin/env bash
# Frames per second of the ball game in play at 1080 x 2340 on the software GL renderer, next to the bare
# clear-and-present loop at the same size (bench_render's baseline), each run several times.
#   bash bench/games/ballrescue_fps.sh [build dir, default build/release] [repetitions, default 5]
set -euo pipefail
build="${1:-build/release}"
reps="${2:-5}"
bin="$build/bin"
[ -x "$bin/bench_render" ] && [ -x "$bin/bench_ballrescue_gl" ] || {
  echo "build bench_render and bench_ballrescue_gl first (cmake --build --preset release --target bench_render bench_ballrescue_gl)" >&2
  exit 1
}
export SDL_AUDIODRIVER=dummy
common=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true)
echo "== bare clear and present, 1080 x 2340"
"$bin/bench_render" --benchmark_filter='^BM_ClearAndPresent/|^BM_ClearPresentAndFinish/' "${common[@]}"
echo "== the ball game in play, 1080 x 2340"
"$bin/bench_ballrescue_gl" "${common[@]}"
