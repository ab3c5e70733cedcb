#!/usr/bin/env bash
# Times bench_http_fetch against curl's own parallel mode on the same job: 200 files (~100 MB) served on
# 127.0.0.1 by a small static server, at most 10 transfers at a time.
#
#   compare_fetch.sh [--bin PATH/bench_http_fetch] [--runs N]   time both (hyperfine if installed, else bash)
#   compare_fetch.sh --serve [--bin ...]                         set up, print both commands, keep serving
#                                                                until interrupted (for an outside timer)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin="${here}/../../build/release/bin/bench_http_fetch"
runs=5
serve=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --serve) serve=1; shift ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "no bench_http_fetch at $bin (build target bench_http_fetch, pass --bin)" >&2; exit 2; }
command -v curl >/dev/null || { echo "curl is needed" >&2; exit 2; }

work=$(mktemp -d /tmp/lt_fetch_bench.XXXXXX)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# 200 files of 100..900 KiB, about 100 MB together; fixed seed so every run serves the same bytes.
mkdir -p "$work/www" "$work/ours" "$work/curl"
python3 - "$work/www" <<'PY'
import os, random, sys
random.seed(7)
root = sys.argv[1]
sizes = [random.randint(100 * 1024, 900 * 1024) for _ in range(200)]
scale = 100_000_000 / sum(sizes)
for i, s in enumerate(sizes):
    with open(os.path.join(root, "f%03d.bin" % i), "wb") as f:
        f.write(random.randbytes(int(s * scale)))
PY

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# python3 -m http.server listens with a backlog of 5: ten connects at once would stall on SYN
# retransmits (a whole second) for whichever client happens to burst. Same server, wider queue.
python3 - "$port" "$work/www" >/dev/null 2>&1 <<'PY' &
import functools, http.server, sys
class Server(http.server.ThreadingHTTPServer):
    request_queue_size = 128
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[2])
Server(("127.0.0.1", int(sys.argv[1])), handler).serve_forever()
PY
server_pid=$!
for _ in $(seq 1 200); do
  curl -fs -o /dev/null "http://127.0.0.1:$port/f000.bin" && break
  sleep 0.05
done

: > "$work/urls.txt"
{ echo "remote-name-all"; echo "output-dir = \"$work/curl\""; } > "$work/curl.cfg"
for f in "$work"/www/*.bin; do
  url="http://127.0.0.1:$port/$(basename "$f")"
  echo "$url" >> "$work/urls.txt"
  echo "url = \"$url\"" >> "$work/curl.cfg"
done

ours="$bin --parallel 10 --out $work/ours --list $work/urls.txt"
theirs="curl -s --no-progress-meter --fail --parallel --parallel-max 10 -K $work/curl.cfg"

# Both must produce the same files before any timing counts.
$ours 2>/dev/null
$theirs
diff -rq "$work/www" "$work/ours" >/dev/null || { echo "bench_http_fetch output differs" >&2; exit 1; }
diff -rq "$work/www" "$work/curl" >/dev/null || { echo "curl output differs" >&2; exit 1; }
echo "$(ls "$work/www" | wc -l) files, $(du -sm "$work/www" | cut -f1) MB, both outputs verified"

if [ "$serve" = 1 ]; then
  echo "A (ours):   $ours"
  echo "B (curl):   $theirs"
  echo "serving on 127.0.0.1:$port until interrupted"
  wait "$server_pid"
  exit 0
fi

if command -v hyperfine >/dev/null; then
  hyperfine --runs "$runs" --warmup 1 "$ours" "$theirs"
  exit 0
fi

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }
time_runs() {
  for _ in $(seq 1 "$runs"); do
    local t0 t1
    t0=$(date +%s.%N); $1 >/dev/null 2>&1; t1=$(date +%s.%N)
    echo "$t1 - $t0" | bc -l
  done
}
a=$(time_runs "$ours" | median)
b=$(time_runs "$theirs" | median)
printf 'ours  median %.3f s\ncurl  median %.3f s\nratio ours/curl %.2f\n' "$a" "$b" "$(echo "$a / $b" | bc -l)"
