#!/usr/bin/env bash
# Sets up, builds and runs the application. Extra arguments go to lumitrek.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/bin/lumitrek "$@"
