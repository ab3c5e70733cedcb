#!/usr/bin/env bash
# Sets up, builds and runs the application against the reference server on loopback. The server is
# started on a free port with the built content root and stopped when the app closes.
# Extra arguments go to lumitrek (e.g. --headless --quit-after 10).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

bin=build/release/bin
state="${LUMITREK_STATE:-$PWD/build/run-state}"
mkdir -p "$state/content"
content="$bin/content-root"
[ -d "$content" ] || content="$state/content"

"$bin/lumitrek-server" --port 0 --content "$content" --db "$state/server.db" --outbox "$state/sms-outbox.txt" \
  > "$state/server.out" 2> "$state/server.err" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$state/server.out" | head -n1)"
  [ -n "$port" ] && break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "the reference server did not start:" >&2
  cat "$state/server.err" >&2
  exit 1
fi
base="http://127.0.0.1:$port"
cat > "$state/settings.json" <<JSON
{ "ContentServer": "$base", "FallbackContentServer": "$base", "FormalUrl": "$base/app",
  "FormErrorLog": "$base/logstores/quarn/track?APIVersion=0.6.0&", "ServiceUrl": "$base/service" }
JSON
echo "reference server on $base (SMS codes are written to $state/sms-outbox.txt)"
"$bin/lumitrek" --settings "$state/settings.json" --data-dir "$state/data" "$@"
