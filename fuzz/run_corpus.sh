#!/usr/bin/env bash
# Runs every built fuzz target once over its seed corpus (no mutation), for CI.
#   fuzz/run_corpus.sh [build-dir]     (default: build/fuzz, the fuzz preset's folder)
# A target named fuzz_<name> takes its corpus from fuzz/<name>/corpus/. Fails when a target crashes or
# when no target was built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/fuzz}"
ran=0
for target in "$build"/bin/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="$root/fuzz/${name#fuzz_}/corpus"
    if [ ! -d "$corpus" ]; then
        echo "$name: no corpus at $corpus" >&2
        exit 1
    fi
    echo "== $name over $corpus"
    "$target" -runs=0 "$corpus"
    ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "no fuzz targets in $build/bin" >&2; exit 1; }
echo "$ran fuzz target(s) passed their corpus"
