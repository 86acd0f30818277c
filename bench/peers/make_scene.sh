#!/usr/bin/env bash
# Writes housebuild/scenes/00-sprites.json, the peer workload as the game's
# scene file: 200 crates in a grid of 20 columns and 10 rows, each moving
# down by 0.4 units and turning by half a turn, both ease-out bounce, looping.
# The LÖVE and Godot workloads (love/main.lua, godot/main.gd) lay out and
# move the same crates by the same rule; change all three together.
#   crate i (0..199): column c = i % 20, row r = i / 20
#   centre (-5.32 + 0.56 c, 2.52 - 0.56 r) world units, 112.5 pixels a unit
#   move: by (0, -0.4) over 1.0 + 0.1 (i % 5) s; turn: by 180 degrees over
#   1.5 + 0.1 (i % 7) s, counter-clockwise on screen
set -euo pipefail
cd "$(dirname "$0")"
awk 'BEGIN {
    print "// The peer workload (bench/peers/README.md), written by bench/peers/make_scene.sh."
    print "{"
    print "  \"buildIndex\": 0,"
    print "  \"objects\": ["
    print "    { \"name\": \"Main Camera\", \"pos\": [0, 0, -10], \"camera\": { \"orthoSize\": 3.2 } },"
    print "    { \"name\": \"sky\", \"pos\": [0, 0, 1], \"sprite\": { \"frame\": \"\", \"color\": [0.53, 0.81, 0.92], \"size\": [12, 6.4], \"order\": -1 } },"
    for (i = 0; i < 200; i++) {
        c = i % 20; r = int(i / 20)
        printf "    { \"name\": \"crate%03d\", \"pos\": [%.2f, %.2f], \"sprite\": { \"frame\": \"bench/crate\" },\n", i, -5.32 + 0.56 * c, 2.52 - 0.56 * r
        printf "      \"behaviours\": [{ \"class\": \"LoopTween\", \"kind\": \"move\", \"by\": [0, -0.4], \"time\": %.1f, \"easetype\": \"easeOutBounce\" },\n", 1.0 + 0.1 * (i % 5)
        printf "                     { \"class\": \"LoopTween\", \"kind\": \"rotate\", \"by\": [0, 0, 180], \"time\": %.1f, \"easetype\": \"easeOutBounce\" }] }%s\n", 1.5 + 0.1 * (i % 7), i < 199 ? "," : ""
    }
    print "  ]"
    print "}"
}' > housebuild/scenes/00-sprites.json
