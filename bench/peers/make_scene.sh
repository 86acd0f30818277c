#!/usr/bin/env bash
# Writes the peer workload as the game's scene: COUNT crates (default 200) in
# a grid on the sky, each moving down and turning by half a turn, both
# ease-out bounce, looping. The LÖVE and Godot workloads (love/main.lua,
# godot/main.gd) lay out and move the same crates by the same rule; change
# all three together.
#   k = sqrt(COUNT / 200); cols = round(20 k); rows = ceil(COUNT / cols)
#   crate i: column c = i % cols, row r = floor(i / cols), 0.56 / k world
#   units apart, 0.64 / k across (72 / k pixels at 112.5 pixels a unit),
#   centred on the screen
#   move: by (0, -0.4 / k) over 1.0 + 0.1 (i % 5) s; turn: by 180 degrees
#   over 1.5 + 0.1 (i % 7) s, counter-clockwise on screen
#
# usage: bench/peers/make_scene.sh [COUNT [CONTENT_DIR]]
#   without CONTENT_DIR: writes housebuild/scenes/00-sprites.json beside this
#   script; with it: CONTENT_DIR/scenes/ (and a copy of the art in
#   CONTENT_DIR/art/), the crates in includes of 1,000 each, since a scene
#   file holds at most 1 MiB.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
count=${1:-200}
out=${2:-$here/housebuild}
[[ "$count" =~ ^[1-9][0-9]*$ ]] || { echo "make_scene.sh: COUNT \"$count\": expected a number above 0" >&2; exit 2; }
mkdir -p "$out/scenes"
if [[ "$out" != "$here/housebuild" ]]; then
    rm -rf "$out/art" "$out/scenes/crates"
    cp -r "$here/housebuild/art" "$out/art"
fi
per_file=1000
((count > per_file)) && mkdir -p "$out/scenes/crates"

# crates FIRST LAST: the object lines of crates FIRST to LAST - 1.
crates() {
    awk -v first="$1" -v last="$2" -v count="$count" 'BEGIN {
        k = sqrt(count / 200); cols = int(20 * k + 0.5); rows = int((count + cols - 1) / cols)
        spacing = 0.56 / k
        scale = k == 1 ? "" : sprintf(", \"scale\": %.6f", 1 / k)
        for (i = first; i < last; i++) {
            c = i % cols; r = int(i / cols)
            printf "    { \"name\": \"crate%05d\", \"pos\": [%.4f, %.4f]%s, \"sprite\": { \"frame\": \"bench/crate\" },\n",
                i, (c - (cols - 1) / 2) * spacing, ((rows - 1) / 2 - r) * spacing, scale
            printf "      \"behaviours\": [{ \"class\": \"LoopTween\", \"kind\": \"move\", \"by\": [0, %.6f], \"time\": %.1f, \"easetype\": \"easeOutBounce\" },\n",
                -0.4 / k, 1.0 + 0.1 * (i % 5)
            printf "                     { \"class\": \"LoopTween\", \"kind\": \"rotate\", \"by\": [0, 0, 180], \"time\": %.1f, \"easetype\": \"easeOutBounce\" }] }%s\n",
                1.5 + 0.1 * (i % 7), i < last - 1 ? "," : ""
        }
    }'
}

header="// The peer workload (bench/peers/README.md), $count crates, written by bench/peers/make_scene.sh."
{
    echo "$header"
    echo "{"
    echo "  \"buildIndex\": 0,"
    if ((count > per_file)); then
        printf '  "include": ['
        for ((f = 0; f * per_file < count; f++)); do printf '%s"crates/%03d.json"' "$( ((f)) && echo ', ')" "$f"; done
        echo "],"
    fi
    echo "  \"objects\": ["
    echo "    { \"name\": \"Main Camera\", \"pos\": [0, 0, -10], \"camera\": { \"orthoSize\": 3.2 } },"
    printf '    { "name": "sky", "pos": [0, 0, 1], "sprite": { "frame": "bench/sky", "order": -1 } }'
    if ((count > per_file)); then echo; else echo ","; crates 0 "$count"; fi
    echo "  ]"
    echo "}"
} >"$out/scenes/00-sprites.json"

for ((f = 0; count > per_file && f * per_file < count; f++)); do
    last=$(((f + 1) * per_file < count ? (f + 1) * per_file : count))
    { echo "$header"; echo "{ \"objects\": ["; crates $((f * per_file)) "$last"; echo "] }"; } \
        >"$out/scenes/crates/$(printf %03d "$f").json"
done
