#!/usr/bin/env bash
# How long the whole game takes in game time, as the README quotes it:
#   tools/figures/game_times.sh HOUSEBUILD
# plays tests/journey/play.input (the play scripts' pace) and autoplay with
# seed 1 headless, and prints "figure NAME SECONDS s" lines:
#   journey-finale, journey-home   when the finale and then home begin
#   journey-levelN                 how long level N lasts (N = 1 to 9)
#   journey-length                 the script's length, its "# seconds:"
#   autoplay-home                  autoplay from the menu to home after the finale
set -euo pipefail
exe=$1
src=$(cd "$(dirname "$0")/../.." && pwd)
script=$src/tests/journey/play.input
trace=$(mktemp --suffix=.jsonl)
trap 'rm -f "$trace"' EXIT
length=$(sed -n 's/^# seconds: *//p' "$script")
"$exe" --headless --seconds "$length" --input "$script" --trace "$trace"
echo "figure journey-length $length s"
# The start of each scene, in order: "INDEX TIME".
grep '"event":"scene"' "$trace" | sed 's/.*"t":\([0-9.]*\),"event":"scene","index":\([0-9]*\).*/\2 \1/' |
  awk '
    { index_[NR] = $1; start[NR] = $2 }
    END {
      for (i = 1; i < NR; ++i) {
        if (index_[i] >= 1 && index_[i] <= 9 && !(index_[i] in done)) {
          printf "figure journey-level%d %.1f s\n", index_[i], start[i + 1] - start[i]
          done[index_[i]] = 1
        }
        if (index_[i] == 10 && !finale) { printf "figure journey-finale %.1f s\n", start[i]; finale = 1 }
        if (finale && !home && index_[i] == 0 && i > 1) { printf "figure journey-home %.1f s\n", start[i]; home = 1 }
      }
      if (!home && index_[NR] == 0 && finale) printf "figure journey-home %.1f s\n", start[NR]
    }'
"$exe" --headless --autoplay --seed 1 --until-scene 0 --seconds 1200 --trace "$trace"
home=$(grep '"event":"scene","index":0' "$trace" | tail -n 1 | sed 's/.*"t":\([0-9.]*\).*/\1/')
echo "figure autoplay-home $(awk -v t="$home" 'BEGIN { printf "%.1f", t }') s"
