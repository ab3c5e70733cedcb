#!/usr/bin/env bash
# One 200 MB download from the reference server on 127.0.0.1 by the engine's HTTP client (bench_http_fetch)
# against curl fetching the same file from the same server into the same folder; each run starts without
# the file, as a first download does. Runs the two in turn and prints the median of each and their ratio.
#   download_vs_curl.sh [BIN_DIR] [RUNS]      (default: build/release/bin, 7)
#   download_vs_curl.sh --serve [BIN_DIR]     set up, print both commands, serve until interrupted
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
serve=0
[ "${1:-}" = "--serve" ] && { serve=1; shift; }
bin="${1:-$here/../../build/release/bin}"
runs="${2:-7}"
for t in bench_http_fetch lumitrek-server; do [ -x "$bin/$t" ] || { echo "no $t in $bin" >&2; exit 2; }; done
command -v curl >/dev/null || { echo "curl is needed" >&2; exit 2; }

work="$(mktemp -d /tmp/lt_download.XXXXXX)"
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM
mkdir -p "$work/www" "$work/ours" "$work/curl"
head -c 200000000 /dev/urandom > "$work/www/big.bin"
"$bin/lumitrek-server" --port 0 --content "$work/www" --db "$work/server.db" --outbox "$work/outbox.txt" \
  > "$work/server.out" 2> "$work/server.err" &
server=$!
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out" | head -n1)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the reference server did not start" >&2; cat "$work/server.err" >&2; exit 1; }
url="http://127.0.0.1:$port/big.bin"
ours="rm -f $work/ours/big.bin; exec $bin/bench_http_fetch --parallel 1 --out $work/ours $url"
theirs="rm -f $work/curl/big.bin; exec curl -sS -o $work/curl/big.bin $url"
if [ "$serve" = 1 ]; then
  echo "A: sh -c '$ours'"
  echo "B: sh -c '$theirs'"
  echo "serving on $url; interrupt to stop"
  wait "$server"
fi

ns() { local s e; s=$(date +%s%N); sh -c "$1" >/dev/null 2>&1; e=$(date +%s%N); echo $((e - s)); }
a=(); b=()
ns "$ours" >/dev/null; ns "$theirs" >/dev/null
for _ in $(seq "$runs"); do a+=("$(ns "$ours")"); b+=("$(ns "$theirs")"); done
cmp -s "$work/ours/big.bin" "$work/www/big.bin" || { echo "the downloaded file differs" >&2; exit 1; }
median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
ma=$(median "${a[@]}"); mb=$(median "${b[@]}")
echo "200 MB download: ours $((ma / 1000000)) ms, curl $((mb / 1000000)) ms (medians of $runs), ratio $(echo "scale=3; $ma / $mb" | bc)"
