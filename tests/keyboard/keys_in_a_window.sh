#!/usr/bin/env bash
# The whole game played by keyboard alone in a window, menu to finale and
# home, and the session replayed headless:
#   keys_in_a_window.sh HOUSEBUILD        (KEEP=DIR keeps the session's files in DIR)
# The game runs in a window on a virtual X display (xvfb-run) with a fixed
# frame time, and xdotool presses the keys of tests/keyboard/keys.input on
# it (Tab, Shift+Tab, the arrows, Return), each once the game time has come
# to its line's time (the player reads the trace), never the mouse. The run
# must reach the finale and go home, every scene once and in order, without a
# fault; the session is recorded (--record) and, played headless, gives the
# same calls, loads, scenes and sounds. It takes as long as the game does,
# about four minutes. Without xvfb-run or xdotool the test is skipped (exit
# 77) with a message saying so.
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "keyboard window test skipped: $tool is not installed (Debian's xvfb and xdotool packages)"
    exit 77
  fi
done
dir=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && cp -r "$dir" "$KEEP"; rm -rf "$dir"' EXIT
run=(--dt 0.016666666666666666 --ads off --seed 1 --seconds 260 --until-scene 0)
sed -n 's/^at \([0-9.]*\) key \([a-z-]*\).*/\1 \2/p' "$here/keys.input" > "$dir/keys"

cat >"$dir/player.sh" <<'PLAYER'
#!/usr/bin/env bash
# Runs inside the virtual display: the game, and a player at the keyboard.
set -euo pipefail
exe=$1 dir=$2
shift 2
trace=$dir/window.jsonl
# A watched name that no object has writes a line every frame: the player's clock.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_AUDIODRIVER=dummy \
  "$exe" "$@" --record "$dir/recorded.input" --trace "$trace" --watch no-such-object 2>"$dir/window.err" &
game=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "House Builder" | head -n 1)
# Waits (at most a minute) for the game time to pass T seconds.
until_time() {
  for _ in $(seq 600); do
    t=$(tail -n 1 "$trace" 2>/dev/null | sed -n 's/.*"t":\([0-9.]*\).*/\1/p')
    [ -n "$t" ] && awk -v t="$t" -v w="$1" 'BEGIN { exit !(t >= w) }' && return 0
    kill -0 "$game" 2>/dev/null || return 1
    sleep 0.05
  done
  echo "player: the game time never reached $1 s" >&2
  return 1
}
while read -r at name; do
  case $name in
    tab) key=Tab ;;
    shift-tab) key=shift+Tab ;;
    enter) key=Return ;;
    space) key=space ;;
    left | right | up | down) key=${name^} ;;
    back) key=Escape ;;
    *) echo "player: no key for \"$name\"" >&2; exit 1 ;;
  esac
  until_time "$at"
  xdotool key --window "$wid" "$key"
done < "$dir/keys"
wait "$game"
PLAYER
chmod +x "$dir/player.sh"
if ! xvfb-run -a -s "-screen 0 1280x720x24" "$dir/player.sh" "$exe" "$dir" "${run[@]}"; then
  echo "the window session failed:" >&2
  cat "$dir/window.err" >&2
  exit 1
fi

fail() {
  echo "$1" >&2
  echo "--- the last lines of the window's trace:" >&2
  grep -E '"event":"(scene|focus|call)"' "$dir/window.jsonl" | tail -n 15 >&2
  exit 1
}
faults=$(grep '"event":"fault"' "$dir/window.jsonl" || true)
[ -z "$faults" ] || fail "faults in the window session: $(echo "$faults" | head -n 3)"
ran=$(sed -n 's/.*"event":"scene","index":\([0-9]*\).*/\1/p' "$dir/window.jsonl" | tr '\n' ' ' | sed 's/ $//')
[ "$ran" = "0 1 2 3 4 5 6 7 8 9 10 0" ] || fail "the scenes ran in the order \"$ran\", not \"0 1 2 3 4 5 6 7 8 9 10 0\""
grep -Eq '^at [0-9.]+ (tap|press|move|release)' "$dir/recorded.input" && fail "the recording holds pointer commands"
grep -q '^at [0-9.]* key enter' "$dir/recorded.input" || fail "the recording holds no key"

"$exe" --headless "${run[@]}" --input "$dir/recorded.input" --trace "$dir/replay.jsonl"
pick() { grep -E '"event":"(call|load|scene|sound|focus)"' "$1"; }
if ! diff <(pick "$dir/window.jsonl") <(pick "$dir/replay.jsonl") >"$dir/diff"; then
  head -n 20 "$dir/diff" >&2
  fail "the headless replay differs from the window session (window <, replay >)"
fi
echo "keys in a window: menu to finale and home by $(grep -c '^at ' "$dir/recorded.input") keys, the same headless"
