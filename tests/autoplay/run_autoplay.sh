#!/usr/bin/env bash
# Autoplay through the executable, headless, from the main menu to the
# finale and home:
#   run_autoplay.sh HOUSEBUILD SEED on|off
# The run must end with status 0 at home, with no fault, the build indexes
# 0 to 10 and then 0 in that order; prints the play-through's game and wall time.
set -euo pipefail
exe=$1 seed=$2 ads=$3
trace=$(mktemp --suffix=.jsonl)
trap 'rm -f "$trace"' EXIT
start=$(date +%s.%N)
"$exe" --headless --autoplay --seed "$seed" --ads "$ads" --until-scene 0 --seconds 1200 --trace "$trace"
end=$(date +%s.%N)
faults=$(grep '"event":"fault"' "$trace" || true)
if [ -n "$faults" ]; then
  echo "seed $seed, ads $ads: faults during the run:" >&2
  echo "$faults" | head -n 10 >&2
  exit 1
fi
ran=$(sed -n 's/.*"event":"scene","index":\([0-9]*\).*/\1/p' "$trace" | tr '\n' ' ' | sed 's/ $//')
if [ "$ran" != "0 1 2 3 4 5 6 7 8 9 10 0" ]; then
  echo "seed $seed, ads $ads: the scenes ran in the order \"$ran\", not \"0 1 2 3 4 5 6 7 8 9 10 0\"; last events:" >&2
  tail -n 15 "$trace" >&2
  exit 1
fi
home=$(grep '"event":"scene","index":0' "$trace" | tail -n 1 | sed 's/.*"t":\([0-9.]*\).*/\1/')
awk -v s="$seed" -v a="$ads" -v g="$home" -v w0="$start" -v w1="$end" \
  'BEGIN { printf "autoplay, seed %s, ads %s: menu to finale and home in %.1f s of game time, %.2f s wall\n", s, a, g, w1 - w0 }'
