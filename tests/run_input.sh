#!/usr/bin/env bash
# Plays an input script through the game headless and checks the run:
#   run_input.sh HOUSEBUILD SCRIPT
# The script's header gives the run: "# scene: N", "# seconds: S" and
# "# expect-load: M" (the build index whose load must be asked for); a script
# that passes through several scenes may list them, "# scenes: 0 1 2". The run
# fails on any fault in its trace (but the one of a load of M when there is
# no scene M yet), when the expected load never comes, or when the scenes
# listed do not start in that order. "# options: --switch-scan 1.5" gives the
# run options of its own (words, after the others).
set -euo pipefail
exe=$1
script=$2
field() { sed -n "s/^# *$1: *\([0-9.]*\).*/\1/p" "$script" | head -n 1; }
scene=$(field scene)
seconds=$(field seconds)
expect=$(field expect-load)
[ -n "$scene" ] && [ -n "$seconds" ] && [ -n "$expect" ] || {
  echo "$script: needs '# scene: N', '# seconds: S' and '# expect-load: M' header lines" >&2
  exit 2
}
read -r -a options <<< "$(sed -n 's/^# *options: *//p' "$script" | head -n 1)"
trace=$(mktemp --suffix=.jsonl)
trap 'rm -f "$trace"' EXIT
"$exe" --headless --ads off --scene "$scene" --seconds "$seconds" --input "$script" --trace "$trace" "${options[@]}"
# The next level may not be built yet: its load then ends in that one fault.
faults=$(grep '"event":"fault"' "$trace" | grep -v "no scene with build index $expect\"" || true)
if [ -n "$faults" ]; then
  echo "$script: faults during the run:" >&2
  echo "$faults" | head -n 10 >&2
  exit 1
fi
if ! grep -q "\"event\":\"load\",\"index\":$expect[,}]" "$trace"; then
  echo "$script: no load of build index $expect within $seconds s; last events:" >&2
  tail -n 15 "$trace" >&2
  exit 1
fi
scenes=$(sed -n 's/^# *scenes: *\([0-9 ]*[0-9]\).*/\1/p' "$script" | head -n 1)
if [ -n "$scenes" ]; then
  ran=$(sed -n 's/.*"event":"scene","index":\([0-9]*\).*/\1/p' "$trace" | tr '\n' ' ' | sed 's/ $//')
  if [ "$ran" != "$scenes" ]; then
    echo "$script: the scenes ran in the order $ran, not $scenes" >&2
    exit 1
  fi
fi
echo "$script: build index $scene played through to the load of $expect"
