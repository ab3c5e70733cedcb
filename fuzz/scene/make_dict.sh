#!/usr/bin/env bash
# Writes fuzz/scene/scene.dict: the names a scene document uses (document keys, registered component
# types, their fields), JSON-quoted, so the fuzzer reaches every component without guessing its name.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
{
    echo "# Names a scene document uses: document keys, component types and their fields (libFuzzer -dict)."
    {
        grep -rhoE '\.add<[^>]+>\("[A-Za-z0-9_]+"' "$root/engine" | sed -E 's/.*\("//; s/"$//'
        grep -rhoE '\.field\("[A-Za-z0-9_]+"' "$root/engine" | sed -E 's/.*\("//; s/"$//'
        grep -ohE '"[a-zA-Z_]+"' "$root/engine/core/SceneDocument.cpp" | tr -d '"'
    } | LC_ALL=C sort -u | sed -E 's/.*/"\\"&\\""/'
} > "$root/fuzz/scene/scene.dict"
