#!/usr/bin/env bash
# Screenshots of the scenes at the shapes of the screens children hold, made
# by the executable headless with --window:
#
#   tools/screenshots/shapes.sh [BUILD_DIR] [OUT_DIR]
#       (default: build and docs/screenshots/shapes)
#
# Each shape (4:3 tablet 1024x768, 16:10 1280x800, 20:9 phone 2400x1080; set
# SHAPES="WxH ..." for others) gets OUT_DIR/SHAPE-SCENE.png of: the menu at
# rest, level 2 and level 6 with their buttons waiting, level 7 with the
# back wall waiting, level 8 with its style bars, level 9 with its first
# piece waiting, each played by its own script, and the finale 4 s in, with
# the house that level 8 built (the whole-game script from level 8 on, the
# finale's card closed with the back key). The advertisement cards are on
# (--ads on, for the banner's strip to show).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/screenshots/shapes}
exe=$build/housebuild
[ -x "$exe" ] || { echo "shapes.sh: no $exe (build first: make build)" >&2; exit 1; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# "NAME SCENE SECONDS_INTO_THE_SCENE": the scene's own script plays up to then.
shots=("menu 0 4" "level2 2 9.5" "level6 6 3" "level7 7 1.2" "level8 8 16.1" "level9 9 3.5")
# The finale: the whole-game script from level 8 on, its times counted from
# level 8's start, with a back key that closes the finale's card.
journey=$root/tests/journey/play.input
part() { sed -n "s/^# ---- build index $1, from .*(its times + \([0-9.]*\) s)\$/\1/p" "$journey" | head -n 1; }
from=$(part 8) finale=$(part 10)
sed -n '/^# ---- build index 8,/,/^# ---- build index 0,/p' "$journey" |
  awk -v d="$from" -v f="$finale" '/^at / {
      if (!shut && $2 > f + 1.5) { printf "at %.3f key back\n", f - d + 1.5; shut = 1 }
      $2 = sprintf("%.3f", $2 - d)
    } { print }' >"$work/finale.input"
"$exe" --headless --ads on --scene 8 --seconds 70 --input "$work/finale.input" --trace "$work/finale.jsonl" >/dev/null
start=$(sed -n 's/^{"frame":\([0-9]*\),.*"event":"scene","index":10}$/\1/p' "$work/finale.jsonl" | head -n 1)
[ -n "$start" ] || { echo "shapes.sh: the script from level 8 on never reached the finale" >&2; exit 1; }

for shape in ${SHAPES:-1024x768 1280x800 2400x1080}; do
  for shot in "${shots[@]}"; do
    read -r name scene seconds <<<"$shot"
    # With --scene the scene begins in frame 1; the menu is frame 0's.
    frame=$(awk -v s="$seconds" -v k="$scene" 'BEGIN { printf "%d", s * 60 + (k == 0 ? 0 : 1) }')
    script=$root/tests/level$scene/play.input
    [ "$scene" = 0 ] && script=$root/tests/menus/play.input
    "$exe" --headless --ads on --window "$shape" --scene "$scene" --frames $((frame + 1)) --input "$script" \
      --screenshot "$frame:$out/$shape-$name.png" >/dev/null
  done
  "$exe" --headless --ads on --window "$shape" --scene 8 --frames $((start + 241)) --input "$work/finale.input" \
    --screenshot "$((start + 240)):$out/$shape-finale.png" >/dev/null
  echo "shapes.sh: $out/$shape-*.png"
done
