#!/usr/bin/env bash
# The game in a window under a window manager, minimised, behind another
# window and muted, as a player leaves it and comes back:
#   pause_in_window.sh HOUSEBUILD APP_ID
# Minimised or without focus, the game steps no frames (the trace stops, and
# its game time goes on from where it was, not by the time it was away), it
# uses under 5 % of the CPU a visible window uses, and its sound is silent
# (SDL's disk driver records what the device plays); restored, it plays on
# where it was. M mutes the sound while the frames go on, and M again brings
# it back. Needs a display (xvfb-run) and Debian's openbox, xdotool and
# xmessage; exits 77 (skipped) without them.
set -euo pipefail
exe=$(readlink -f "$1") app_id=$2
skip() { echo "pause_in_window.sh: skipped: $*"; exit 77; }
[ -n "${DISPLAY:-}" ] || skip "no display (run under xvfb-run)"
for tool in openbox xdotool xmessage; do
  command -v $tool >/dev/null || skip "$tool is not installed (make deps installs it)"
done
fail() {
  echo "pause_in_window.sh: $*" >&2
  [ -s "${work:-}/err.txt" ] && sed "s/^/  game: /" "$work/err.txt" >&2
  exit 1
}

work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
cd "$work"

# A fixed frame time: the trace's times are then frame counts, and a game
# whose clock ran on while it was away would race to catch up afterwards.
dt=0.016666666666666666
XDG_CACHE_HOME=$work/cache SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/audio.raw \
  "$exe" --dt $dt --seconds 600 --trace trace.jsonl --watch "Main Camera" 2>err.txt &
game=$!
pids+=($game)
win=$(timeout 30 xdotool search --sync --class "^$app_id\$" | head -1) ||
  fail "no window of class $app_id appeared"
# The window manager comes after the window and takes it over as it starts
# (a window mapped while the manager is still starting up may wait for ever).
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break; sleep 0.1; done
xprop -id "$win" _NET_FRAME_EXTENTS | grep -q = || fail "openbox did not take the window over"
# Taken over, the window has no focus until the player (here xdotool) gives it.
focus() {
  for _ in $(seq 50); do
    xdotool windowactivate "$1" 2>/dev/null || true
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window manager did not give the window the focus"
}
focus "$win"

cpu() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }        # clock ticks
lines() { wc -l <trace.jsonl; }
last_t() { tail -n 1 trace.jsonl | sed 's/.*"t":\([0-9.]*\).*/\1/'; }
bytes() { stat -c %s audio.raw; }
# Whether the device played only silence from byte $1 for $2 bytes.
silent() { cmp -s -n "$2" <(tail -c +$(($1 + 1)) audio.raw) /dev/zero; }
# A short stay, its wall time and game time: "CPU LINES GAME_SECONDS AUDIO_FROM AUDIO_BYTES".
stay() {
  local c0 n0 t0 a0
  c0=$(cpu) n0=$(lines) t0=$(last_t) a0=$(bytes)
  sleep "$1"
  echo "$(($(cpu) - c0)) $(($(lines) - n0)) $(awk -v a="$t0" -v b="$(last_t)" 'BEGIN { print b - a }') $a0 $(($(bytes) - a0))"
}
near() { awk -v x="$1" -v want="$2" -v tol="$3" 'BEGIN { exit !(x >= want - tol && x <= want + tol) }'; }

for _ in $(seq 100); do [ -s trace.jsonl ] && [ "$(lines)" -gt 90 ] && break; sleep 0.1; done
read -r cpu_visible n visible_t _ visible_audio < <(stay 2)
[ "$n" -gt 60 ] || fail "visible: only $n trace lines in 2 s"
near "$visible_t" 2 0.5 || fail "visible: $visible_t s of game time in 2 s"
[ "$visible_audio" -gt 100000 ] || fail "visible: the device played only $visible_audio bytes in 2 s"

# Away: the clock, the frames and the sound stop. $1 names the way.
check_away() {
  local c n t a len
  read -r c n t a len < <(stay 2)
  [ "$n" = 0 ] || fail "$1: $n frames were traced while away"
  [ "$t" = 0 ] || fail "$1: the game time moved by $t s while away"
  [ $((c * 100)) -lt $((cpu_visible * 5)) ] ||
    fail "$1: $c clock ticks of CPU in 2 s, not under 5 % of the visible window's $cpu_visible"
  [ "$len" -gt 0 ] && silent "$a" "$len" || fail "$1: the device played sound while the game was away"
  echo "$1: no frame, no game time, no sound; $c clock ticks of CPU in 2 s (visible: $cpu_visible)"
}
# Back: the game goes on where it was, at the pace of the clock, and is heard.
check_back() {
  local before c n t a len
  before=$(last_t)
  sleep 0.5
  read -r c n t a len < <(stay 1)
  [ "$n" -gt 30 ] || fail "$2: only $n frames in the second after coming back"
  local since
  since=$(awk -v a="$before" -v b="$(last_t)" 'BEGIN { print b - a }')
  near "$since" 1.5 0.6 || fail "$2: $since s of game time in the 1.5 s after coming back (away: $1 s)"
  silent "$a" "$len" && fail "$2: silence after coming back"
  echo "$2: on from where it was ($since s of game time in 1.5 s), with sound"
}

settle() { sleep 0.5; }
xdotool windowminimize "$win"
settle
check_away "minimised"
focus "$win"
check_back 2.5 "restored"

xmessage -geometry +0+0 "in front" 2>/dev/null &
pids+=($!)
other=$!
settle
check_away "behind another window"
kill "$other"
focus "$win"
check_back 2.5 "in front again"

xdotool key --window "$win" m
settle
read -r _ n t a len < <(stay 1)
[ "$n" -gt 30 ] || fail "muted: only $n frames in a second: the game should play on"
silent "$a" "$len" || fail "muted: the device played sound"
xdotool key --window "$win" m
settle
read -r _ _ _ a len < <(stay 1)
silent "$a" "$len" && fail "unmuted: still silent"
echo "M: muted while the frames went on, heard again after the second M"

kill -TERM "$game"
wait "$game" || fail "the game ended with status $? after SIGTERM"
grep -q '"event":"fault"' trace.jsonl && fail "faults in the trace"
echo "paused when minimised and behind another window, went on where it was, muted with M"
