#!/usr/bin/env bash
# A windowed run of 10 s on the offscreen driver (a swap that never waits) against the reference server on
# loopback: counts the frames presented (the loop logs them when the scene is left) and compares the peak RSS
# with a headless run of the same length that draws too.
#   bench/core/windowed_pacing.sh [BIN_DIR]    (default: build/release/bin)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../../build/release/bin}"
seconds="${SECONDS_TO_RUN:-10}"
[ -x "$bin/lumitrek" ] || { echo "no lumitrek in $bin (build the release preset first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed" >&2; exit 2; }

work="$(mktemp -d /tmp/lt_pacing.XXXXXX)"
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

"$bin/lumitrek-server" --port 0 --content "$bin/content-root" --db "$work/server.db" --outbox "$work/outbox.txt" \
  > "$work/server.out" 2> "$work/server.err" &
server=$!
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out" | head -n1)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the reference server did not start" >&2; cat "$work/server.err" >&2; exit 1; }
base="http://127.0.0.1:$port"
cat > "$work/settings.json" <<JSON
{ "ContentServer": "$base", "FallbackContentServer": "$base", "FormalUrl": "$base/app",
  "FormErrorLog": "$base/logstores/quarn/track?APIVersion=0.6.0&", "ServiceUrl": "$base/service" }
JSON

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset DISPLAY
run() { # name, lumitrek arguments...
  local name=$1; shift
  rm -rf "$work/data"
  /usr/bin/time -v "$bin/lumitrek" --settings "$work/settings.json" --data-dir "$work/data" \
    --log "$work/$name.log" "$@" > /dev/null 2> "$work/$name.time" || true
  peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time")
}
run windowed --quit-after "$seconds"
windowed_kb=$peak_kb
presents=$(sed -n 's/.* dropped frames of \([0-9]*\)$/\1/p' "$work/windowed.log" | paste -sd+ | bc)
dropped=$(sed -n 's/.* left: \([0-9]*\) dropped frames of [0-9]*$/\1/p' "$work/windowed.log" | paste -sd+ | bc)
grep -h " left: " "$work/windowed.log" | sed 's/^/  /'
run headless --headless --quit-after "$seconds" --screenshot "$work/last.png"
headless_kb=$peak_kb

expected=$((seconds * 60))
echo "windowed ${seconds} s: ${presents} frames presented (expected ${expected}, ratio $(echo "scale=3; $presents / $expected" | bc)), ${dropped} dropped"
echo "peak RSS: windowed $((windowed_kb / 1024)) MB, headless $((headless_kb / 1024)) MB, difference $(((windowed_kb - headless_kb) / 1024)) MB"
