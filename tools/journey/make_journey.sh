#!/usr/bin/env bash
# Writes tests/journey/play.input, the whole game in one input script: the
# main menu, levels 1 to 9, the finale, home, and level 1 once more.
#
#   tools/journey/make_journey.sh [BUILD_DIR]     (default: build)
#
# The journey is made of the play scripts that the menu and each level
# already have (tests/menus/play.input, tests/levelN/play.input: the one whose
# header says "# scene: N" for build index N), played one after the other in
# the game's order, which the game itself gives: an autoplay run from the menu
# to home. Each script's times count from its own scene's start, so
# each is moved on to the moment its scene starts in the journey: the script
# so far is played through the game (BUILD_DIR/housebuild, headless, ads
# off) and the trace tells when the next scene begins. Run it again whenever
# one of those scripts changes or a level gets its script; the journey test
# says when that is due.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
exe=$build/housebuild
out=$root/tests/journey/play.input
[ -x "$exe" ] || { echo "make_journey.sh: no $exe (build first: make build)" >&2; exit 1; }

work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

field() { sed -n "s/^# *$1: *\([0-9.]*\).*/\1/p" "$2" | head -n 1; }

# The game's order of scenes, as the game plays it (game/framework/LevelOrder.h):
# autoplay from the menu to home. A game not yet whole stops at the first
# build index that has no scene; the order then ends with that index.
"$exe" --headless --ads off --autoplay --until-scene 0 --seconds 1200 --trace "$work/order.jsonl" >/dev/null || true
read -r -a order <<< "$(sed -n 's/.*"event":"scene","index":\([0-9]*\).*/\1/p' "$work/order.jsonl" | tr '\n' ' ')"
if [ "${#order[@]}" -lt 2 ] || [ "${order[-1]}" != "${order[0]}" ]; then
  gap=$(sed -n 's/.*no scene with build index \([0-9]*\)".*/\1/p' "$work/order.jsonl" | head -n 1)
  [ -n "$gap" ] || { echo "make_journey.sh: autoplay did not play the game from the menu to home" >&2; exit 1; }
  order+=("$gap")
fi

# The play script under tests/ that plays build index $1 on its own.
script_of() {
  local f
  for f in "$root"/tests/*/play.input; do
    grep -q '^# *scenes:' "$f" && continue
    if [ "$(field scene "$f")" = "$1" ]; then echo "${f#"$root"/tests/}"; return; fi
  done
  echo "level$1/play.input"  # not there yet: the journey stops before it
}

# The parts, in order: "SCRIPT SCENE NEXT"; SCRIPT is under tests/, or one of
# the short parts written below: each scene in the game's order, the last (the
# finale) leading home; then the menu again and the first level once more.
parts=()
for ((i = 0; i + 1 < ${#order[@]}; i++)); do
  scene=${order[i]} next=${order[i + 1]}
  if [ "$next" = "${order[0]}" ]; then parts+=("finale $scene $next"); else parts+=("$(script_of "$scene") $scene $next"); fi
done
if [ "${order[-1]}" = "${order[0]}" ]; then
  parts+=("menu-again ${order[0]} ${order[1]}" "$(script_of "${order[1]}") ${order[1]} ${order[2]}")
fi

# The parts that have no script of their own.
cat > "$work/finale" <<'PART'
# The finale: the house, the cheer, and the rate, replay and home buttons,
# all three on once the last starts to drop (3.2 s); home lands at 4.2 s.
# seconds: 6
at 4.5  tap home
PART
cat > "$work/menu-again" <<'PART'
# The menu again, from home: its title and buttons drop in over 4 s; play.
# seconds: 12
at 4.5  tap play
PART

# When build index $1 starts, after game time $2: the time of its "scene" line.
scene_start() {
  grep "\"event\":\"scene\",\"index\":$1[,}]" "$work/trace.jsonl" |
    sed -n 's/.*"t":\([0-9.]*\).*/\1/p' | awk -v after="$2" '$1 > after { print; exit }' || true
}

body=$work/body
: > "$body"
start=0    # game time at the end of the frame before the part's scene runs
seconds=0  # when the last part's next scene starts
expect=2   # the last load the journey asks for
missing=""
for part in "${parts[@]}"; do
  read -r script scene next <<< "$part"
  file=$root/tests/$script
  [ -f "$file" ] || file=$work/$script
  if [ ! -f "$file" ]; then
    missing="tests/$script does not exist yet"
    expect=$scene
    break
  fi
  # A script run with --scene N (N > 0) has its scene's first frame at the
  # end of the menu's first frame, one frame time in; the menu's at 0.
  shift=$(awk -v s="$start" -v n="$scene" 'BEGIN { printf "%.6f", (n > 0 ? s - 1 / 60 : s) }')
  {
    echo
    echo "# ---- build index $scene, from tests/$script (its times + $(printf '%.3f' "$shift") s)"
    grep -v -E '^# *(scene|seconds|expect-load):' "$file" | grep -v '^$' |
      awk -v d="$shift" '$1 == "at" { $2 = sprintf("%.3f", $2 + d) } { print }'
  } >> "$body"
  until=$(awk -v d="$shift" -v s="$(field seconds "$file")" 'BEGIN { printf "%.3f", d + s }')
  { echo "# scene: 0"; cat "$body"; } > "$work/journey.input"
  "$exe" --headless --ads off --seconds "$until" --input "$work/journey.input" --trace "$work/trace.jsonl" >/dev/null
  started=$(scene_start "$next" "$start")
  if [ -z "$started" ]; then
    if grep -q "no scene with build index $next\"" "$work/trace.jsonl"; then
      missing="build index $next has no scene yet"
      expect=$next
      seconds=$until
      break
    fi
    echo "make_journey.sh: tests/$script does not lead to build index $next within its $(field seconds "$file") s" >&2
    exit 1
  fi
  start=$started
  seconds=$start
done

scenes=$(grep '"event":"scene"' "$work/trace.jsonl" | sed -n 's/.*"index":\([0-9]*\).*/\1/p' | tr '\n' ' ' | sed 's/ $//')
total=$(awk -v s="$seconds" 'BEGIN { printf "%d", s + 2.5 }')
{
  echo "# The whole game played through, from the main menu through levels 1 to 9"
  echo "# to the finale, home, and level 1 once more: the play scripts of the menu"
  echo "# and of each level, one after the other, each moved on to the moment its"
  echo "# scene starts. Written by tools/journey/make_journey.sh; edit the level's"
  echo "# own script and run it again, rather than editing this file."
  [ -z "$missing" ] || echo "# Unfinished: it stops where $missing; run the tool again once it does."
  echo "# scene: 0"
  echo "# seconds: $total"
  echo "# expect-load: $expect"
  echo "# scenes: $scenes"
  cat "$body"
} > "$out"
echo "make_journey.sh: wrote tests/journey/play.input: scenes $scenes, the last at $(printf '%.1f' "$seconds") s"
[ -z "$missing" ] || echo "make_journey.sh: unfinished: $missing" >&2
