#!/usr/bin/env bash
# Package benchmarks against the reference server on 127.0.0.1:
#  1. a first download of a 300-file package (about 150 MB) by the package manager, against
#     `aria2c -j 10` fetching the same files from the same server (the ratio is printed);
#  2. scene changes to an up-to-date package: the time from request to scene loaded, and which requests
#     reached the server (only the version file should).
#
#   compare.sh [--bin-dir BUILD/bin] [--runs N]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bindir="${here}/../../build/release/bin"
runs=3
while [ $# -gt 0 ]; do
  case "$1" in
    --bin-dir) bindir=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
for tool in "$bindir/bench_packages" "$bindir/lumitrek-server"; do
  [ -x "$tool" ] || { echo "missing $tool (build bench_packages and lumitrek-server)" >&2; exit 2; }
done
command -v aria2c >/dev/null || { echo "aria2c is needed (Debian package aria2)" >&2; exit 2; }

work=$(mktemp -d /tmp/lt_pkg_bench.XXXXXX)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

pkgdir="$work/www/Lumitrek/Dravel/Android/100/Bench"
"$bindir/bench_packages" write "$pkgdir" Bench 300 150
mkdir -p "$work/db"
"$bindir/lumitrek-server" --port 0 --content "$work/www" --db "$work/db/s.db" --outbox "$work/db/o.txt" \
  --enable-test-control > "$work/server.out" &
server_pid=$!
for _ in $(seq 100); do grep -q "listening on" "$work/server.out" 2>/dev/null && break; sleep 0.05; done
port=$(sed -n 's/.*127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")
base="http://127.0.0.1:$port/Lumitrek/Dravel/Android/100/Bench"
(cd "$pkgdir" && ls | grep -v -e '\.version$' -e '\.manifest\.json$') | sed "s|^|$base/|" > "$work/list.txt"
echo "files: $(wc -l < "$work/list.txt"), bytes: $(cd "$pkgdir" && cat $(ls | grep -v -e '\.version$' -e '\.manifest\.json$') | wc -c)"

ours_total=0; aria_total=0
for r in $(seq "$runs"); do
  rm -rf "$work/cache" "$work/aria"
  ours=$("$bindir/bench_packages" download "$base" "$work/cache" Bench | awk '{print $2}')
  start=$(date +%s.%N)
  aria2c -q -j 10 -x 1 -s 1 --file-allocation=none --allow-overwrite=true -d "$work/aria" -i "$work/list.txt"
  aria=$(echo "$(date +%s.%N) - $start" | bc)
  echo "run $r: ours ${ours}s, aria2c ${aria}s"
  ours_total=$(echo "$ours_total + $ours" | bc); aria_total=$(echo "$aria_total + $aria" | bc)
done
echo "first download mean: ours $(echo "scale=3; $ours_total / $runs" | bc)s, aria2c $(echo "scale=3; $aria_total / $runs" | bc)s, ratio ours/aria2c $(echo "scale=2; $ours_total / $aria_total" | bc)"

# Requests are counted at the server before and after; the difference is what the scene changes asked.
summary() {
  curl -s "http://127.0.0.1:$port/__test/stats" | python3 -c '
import json, sys
kinds = {"version": 0, "manifest": 0, "file": 0}
for path, n in json.load(sys.stdin).items():
    kind = "version" if path.endswith(".version") else "manifest" if path.endswith(".manifest.json") else "file"
    kinds[kind] += n
print(kinds["version"], kinds["manifest"], kinds["file"])'
}
before=($(summary))
"$bindir/bench_packages" change "$base" "$work/cache" Bench 100
after=($(summary))
echo "requests during 101 up-to-date scene changes (the first one a warm-up):" \
  "version $((after[0] - before[0])), manifest $((after[1] - before[1])), files $((after[2] - before[2]))"
