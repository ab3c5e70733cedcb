#!/usr/bin/env bash
# Sets up, builds and runs every test suite: `scripts/test.sh [debug|release|asan]` (default: debug).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
bash scripts/setup-deps.sh
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
# Fuzz targets are not built in these presets; their corpora run with: bash fuzz/run_corpus.sh
