#!/usr/bin/env bash
# A window session recorded with --record replays headless to the same run:
#   record_replay.sh HOUSEBUILD        (KEEP=DIR keeps the session's files in DIR)
# The game runs in a window on a virtual X display (xvfb-run) with a fixed
# frame time, and xdotool plays a player on it: the privacy panel opened and
# closed, a drag across the grass, the back key, "no" in the exit dialog,
# then play; the session ends when level 1 begins. The player waits for the
# game (it reads the trace) rather than for the clock, so a slow machine
# changes when it acts, not what it does. The recorded script, played
# headless with --input, must give the same calls, loads, scenes and sounds,
# frame for frame. Without xvfb-run or xdotool the test is skipped (exit 77)
# with a message saying so.
set -euo pipefail
exe=$(realpath "$1")
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "record-and-replay test skipped: $tool is not installed (Debian's xvfb and xdotool packages)"
    exit 77
  fi
done
dir=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] && cp -r "$dir" "$KEEP"; rm -rf "$dir"' EXIT
dt=0.016666666666666666
run=(--dt "$dt" --ads off --seed 1 --seconds 60 --until-scene 1 --window 1280x720)

cat >"$dir/player.sh" <<'PLAYER'
#!/usr/bin/env bash
# Runs inside the virtual display: the game, and a player at the mouse and keyboard.
set -euo pipefail
exe=$1 dir=$2
shift 2
trace=$dir/window.jsonl
# No session bus: without one, SDL's start would have libdbus fork a
# dbus-launch while the scene files are read on another thread, and under
# the sanitizers that child can hang on the allocator's lock before it execs.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: \
  "$exe" "$@" --record "$dir/recorded.input" --trace "$trace" 2>"$dir/window.err" &
game=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "House Builder" | head -n 1)
# Waits (at most a minute) for a trace line that matches.
until_traced() {
  for _ in $(seq 600); do grep -q "$1" "$trace" 2>/dev/null && return 0; sleep 0.1; done
  echo "player: the game never traced $1" >&2
  return 1
}
# Waits for the game time to pass T seconds.
until_time() {
  for _ in $(seq 600); do
    t=$(tail -n 1 "$trace" 2>/dev/null | sed -n 's/.*"t":\([0-9.]*\).*/\1/p')
    [ -n "$t" ] && awk -v t="$t" -v w="$1" 'BEGIN { exit !(t >= w) }' && return 0
    sleep 0.1
  done
  echo "player: the game time never reached $1 s" >&2
  return 1
}
call() { until_traced "\"object\":\"mainmenu\",\"method\":\"$1\""; }
# Window pixels of the menu's objects (112.5 pixels a unit, the origin in the middle).
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
until_time 0.5; click 72 73          # the privacy button
call PrivacyPolicy; click 1107 101   # the panel's close button
call CloseBtn
xdotool mousemove --window "$wid" 640 600 mousedown 1
for x in 680 720 760 800 840 880 900; do sleep 0.05; xdotool mousemove --window "$wid" "$x" 560; done
xdotool mouseup 1
sleep 0.3; xdotool key --window "$wid" Escape   # the back key: the exit dialog slides in for 1.5 s
# Waits until T seconds after the last trace line that matches.
after() {
  until_traced "$1"
  t=$(grep "$1" "$trace" | tail -n 1 | sed 's/.*"t":\([0-9.]*\).*/\1/')
  until_time "$(awk -v t="$t" -v d="$2" 'BEGIN { print t + d }')"
}
after '"object":"pop","kind":"move","action":"start"' 1.7; click 786 467   # "no"
call step6                                                                 # the intro has switched play on
after '"object":"mainmenu","method":"no"' 1.7; click 318 110               # play, once the dialog has gone
wait "$game"
PLAYER
chmod +x "$dir/player.sh"
if ! xvfb-run -a -s "-screen 0 1280x720x24" "$dir/player.sh" "$exe" "$dir" "${run[@]}"; then
  echo "the window session failed:" >&2
  cat "$dir/window.err" >&2
  exit 1
fi
"$exe" --headless "${run[@]}" --input "$dir/recorded.input" --trace "$dir/replay.jsonl"

fail() {
  echo "$1" >&2
  echo "--- the recorded script:" >&2
  cat "$dir/recorded.input" >&2
  exit 1
}
for command in tap press move release "key back"; do
  grep -q "^at [0-9.]* $command" "$dir/recorded.input" || fail "the recording has no \"$command\" command"
done
for method in PrivacyPolicy CloseBtn no play; do
  grep -q "\"event\":\"call\",\"object\":\"mainmenu\",\"method\":\"$method\"" "$dir/window.jsonl" ||
    fail "the window session never called mainmenu.$method (the player's clicks missed)"
done
pick() { grep -E '"event":"(call|load|scene|sound)"' "$1"; }
if ! diff <(pick "$dir/window.jsonl") <(pick "$dir/replay.jsonl") >"$dir/diff"; then
  head -n 20 "$dir/diff" >&2
  fail "the headless replay differs from the window session (window <, replay >)"
fi
echo "record and replay: $(grep -c '^at ' "$dir/recorded.input") recorded commands, $(pick "$dir/window.jsonl" | wc -l) calls, loads and sounds the same in the window and headless"
