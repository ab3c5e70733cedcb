#!/usr/bin/env bash
# A long animation like a screen recording, made with ffmpeg: 800 frames of 640x420 at 25 fps, each frame
# changing only part of the picture (a moving box over a still backdrop), with transparency. Measures
#  - the peak RSS of playing it for its whole length through the app's player against the same run idle
#    (gifplay, /usr/bin/time);
#  - the decode time per frame of gifdump against ffmpeg decoding it to raw RGBA (whole processes).
#   bench/gif/play.sh [BIN_DIR]        (default: build/release/bin)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="${1:-$here/../../build/release/bin}"
runs="${RUNS:-5}"
for t in gifplay gifdump; do [ -x "$bin/$t" ] || { echo "no $t in $bin (build the release preset)" >&2; exit 2; }; done
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed" >&2; exit 2; }

work="$(mktemp -d /tmp/lt_gifplay.XXXXXX)"
trap 'rm -rf "$work"' EXIT
gif="$work/long.gif"
# A still gradient backdrop with a transparent hole, and a small moving test pattern over it: the encoder
# writes only the changed rectangle of each frame and marks unchanged pixels transparent.
ffmpeg -v error -nostdin -y \
  -f lavfi -i "gradients=size=640x420:rate=25:duration=32:speed=0.00001:seed=7" \
  -f lavfi -i "testsrc2=size=160x120:rate=25:duration=32" \
  -filter_complex "[0]format=rgba,geq=r='r(X,Y)':g='g(X,Y)':b='b(X,Y)':a='if(lt(abs(X-320)+abs(Y-210),60),0,255)'[bg];\
[bg][1]overlay=x='mod(t*40,480)':y='mod(t*25,300)':format=auto,format=rgba,split[a][b];\
[a]palettegen=reserve_transparent=1:stats_mode=diff[p];[b][p]paletteuse=diff_mode=rectangle:alpha_threshold=128" \
  -gifflags +offsetting+transdiff "$gif"
frames=$(ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 "$gif")
echo "long.gif: $(stat -c %s "$gif") bytes, $frames frames, 640x420"

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n1; }
"$bin/gifplay" "$gif"
idle_kb=$(peak "$bin/gifplay" --idle "$gif")
play_kb=$(peak "$bin/gifplay" "$gif")
echo "peak RSS: idle $((idle_kb / 1024)) MB, playing $((play_kb / 1024)) MB, above idle $(((play_kb - idle_kb) / 1024)) MB"

time_runs() { # command...: mean wall ns per run over $runs runs after one warm-up
  "$@" >/dev/null 2>&1
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null 2>&1; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs ))
}
ours=$(time_runs "$bin/gifdump" "$gif" "$work/ours.rgba")
theirs=$(time_runs ffmpeg -v error -nostdin -y -i "$gif" -fps_mode passthrough -f rawvideo -pix_fmt rgba "$work/ffmpeg.rgba")
# ffmpeg leaves colour in pixels that are wholly transparent; compare what can be seen.
visible_same() {
  python3 - "$1" "$2" <<'PY'
import sys
a, b = (open(p, "rb").read() for p in sys.argv[1:3])
if len(a) != len(b): sys.exit(1)
step = 4096
for s in range(0, len(a), step):
    if a[s:s + step] == b[s:s + step]: continue
    for i in range(s, min(s + step, len(a)), 4):
        if a[i + 3] != b[i + 3] or (a[i + 3] and a[i:i + 3] != b[i:i + 3]): sys.exit(1)
PY
}
if cmp -s "$work/ours.rgba" "$work/ffmpeg.rgba"; then same=identical
elif command -v python3 >/dev/null && visible_same "$work/ours.rgba" "$work/ffmpeg.rgba"; then
  same="identical where not wholly transparent"
else same=different; fi
echo "decode per frame: gifdump $((ours / frames / 1000)) us, ffmpeg $((theirs / frames / 1000)) us, ratio $(echo "scale=3; $ours / $theirs" | bc) (output $same)"
