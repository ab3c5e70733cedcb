#!/usr/bin/env bash
# Times gifdump against ffmpeg decoding the same GIFs to raw RGBA, as whole processes.
#   bench/gif/compare.sh [path/to/gifdump]     (default: build/release/bin/gifdump)
# Makes a 100-frame 480x480 animation and a small icon with ffmpeg, checks that both decoders write the
# same bytes, then times them with hyperfine when it is installed, else with a plain repeat loop.
# ffmpeg runs with "-fps_mode passthrough": by default it repeats frames to reach a constant frame rate
# (the 5 fps icon would come out as 40 frames), which is more output than the GIF holds.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
gifdump="${1:-$here/../../build/release/bin/gifdump}"
runs="${RUNS:-20}"
[ -x "$gifdump" ] || { echo "no gifdump at $gifdump (build the release preset first)" >&2; exit 2; }
command -v ffmpeg >/dev/null || { echo "ffmpeg is needed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ff() { ffmpeg -v error -nostdin -y "$@"; }

ff -f lavfi -i "testsrc=size=480x480:rate=25:duration=4" \
   -vf "split[a][b];[a]palettegen[p];[b][p]paletteuse" "$work/anim.gif"
ff -f lavfi -i "testsrc=size=32x32:rate=5:duration=0.4" \
   -vf "split[a][b];[a]palettegen=max_colors=16[p];[b][p]paletteuse" "$work/icon.gif"

for name in anim icon; do
    gif="$work/$name.gif"
    "$gifdump" "$gif" "$work/$name.ours.rgba"
    ff -i "$gif" -fps_mode passthrough -f rawvideo -pix_fmt rgba "$work/$name.ffmpeg.rgba"
    ours=$(stat -c %s "$work/$name.ours.rgba")
    theirs=$(stat -c %s "$work/$name.ffmpeg.rgba")
    same=$(cmp -s "$work/$name.ours.rgba" "$work/$name.ffmpeg.rgba" && echo identical || echo different)
    echo "$name.gif: $(stat -c %s "$gif") bytes; output ours $ours, ffmpeg $theirs bytes ($same)"
done

for name in anim icon; do
    gif="$work/$name.gif"
    a="$gifdump $gif $work/out.ours"
    b="ffmpeg -v error -nostdin -y -i $gif -fps_mode passthrough -f rawvideo -pix_fmt rgba $work/out.ffmpeg"
    if command -v hyperfine >/dev/null; then
        hyperfine -N --warmup 2 --runs "$runs" -n "gifdump $name" "$a" -n "ffmpeg $name" "$b"
    else
        for cmd in "$a" "$b"; do
            $cmd
            start=$(date +%s%N)
            for _ in $(seq "$runs"); do $cmd; done
            end=$(date +%s%N)
            echo "$name: $(( (end - start) / runs / 1000 )) us per run: ${cmd%% *}"
        done
    fi
done
