#!/usr/bin/env bash
# Clicks a menu button where the window draws it, on a window of any shape:
#   window_shapes.sh HOUSEBUILD WxH privacy|play
# The game opens a window of WxH on a virtual X display (xvfb-run); once the
# intro is over, the button's place in the window is worked out from the
# trace alone (the object's world position in its watch line, the world
# rectangle in view in the view line, shown as large as it fits and centred)
# and xdotool clicks there. "privacy" must open the privacy panel (its
# object shows in its watch lines), "play" must start level 1. Without xvfb-run or xdotool the test is skipped (exit 77).
set -euo pipefail
exe=$(realpath "$1") size=$2 what=$3
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "window test skipped: $tool is not installed (Debian's xvfb and xdotool packages)"
    exit 77
  fi
done
case $what in
  # The panel is open once its object is active: its watch line has a place.
  privacy) object=PrivacyPolicies below=0 expect='"event":"watch","object":"Policy","pos"' ;;
  play) object=play below=0.95 expect='"event":"load","index":1' ;;  # the sign hangs 0.95 above its board
  *) echo "window_shapes.sh: $what: expected privacy or play" >&2; exit 2 ;;
esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cat >"$dir/player.sh" <<'PLAYER'
#!/usr/bin/env bash
set -euo pipefail
exe=$1 dir=$2 size=$3 object=$4 below=$5 expect=$6
trace=$dir/window.jsonl
# No session bus: without one, SDL's start would have libdbus fork a
# dbus-launch while the scene files are read on another thread, and under
# the sanitizers that child can hang on the allocator's lock before it execs.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: \
  "$exe" --window "$size" --ads off --dt 0.016666666666666666 --seconds 40 --until-scene 1 \
  --watch "$object,Policy" --trace "$trace" 2>"$dir/window.err" &
game=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "House Builder" | head -n 1)
until_traced() {
  for _ in $(seq 600); do grep -q "$1" "$trace" 2>/dev/null && return 0; sleep 0.1; done
  echo "player: the game never traced $1" >&2
  kill "$game" 2>/dev/null || true
  return 1
}
until_traced '"method":"step6"'   # the intro is over: every button is on
num() { sed -n "s/.*\"$1\":\\(-\\{0,1\\}[0-9.e-]*\\).*/\\1/p" <<<"$2"; }
view=$(grep '"event":"view"' "$trace" | tail -n 1)
watch=$(grep "\"event\":\"watch\",\"object\":\"$object\",\"pos\"" "$trace" | tail -n 1)
x=$(sed -n 's/.*"pos":\[\([-0-9.e]*\),.*/\1/p' <<<"$watch")
y=$(sed -n 's/.*"pos":\[[-0-9.e]*,\([-0-9.e]*\),.*/\1/p' <<<"$watch")
read -r px py < <(awk -v size="$size" -v l="$(num left "$view")" -v r="$(num right "$view")" \
  -v b="$(num bottom "$view")" -v t="$(num top "$view")" -v x="$x" -v y="$y" -v below="$below" 'BEGIN {
    split(size, s, "x"); w = s[1]; h = s[2]
    unit = w / (r - l) < h / (t - b) ? w / (r - l) : h / (t - b)
    printf "%d %d\n", w / 2 + (x - (l + r) / 2) * unit, h / 2 - (y - below - (b + t) / 2) * unit }')
echo "player: $object at $x, $y in a view of $(num left "$view")..$(num right "$view") x $(num bottom "$view")..$(num top "$view"): clicking $px, $py"
xdotool mousemove --window "$wid" "$px" "$py" click 1
until_traced "$expect"
# Play ends the run with level 1; the open panel is all the other case waits for.
grep -q '"event":"load","index":1' "$trace" || kill "$game"
wait "$game" || true
PLAYER
chmod +x "$dir/player.sh"
# The screen is larger than every window asked for, so none is cut by it.
if ! xvfb-run -a -s "-screen 0 2560x1600x24" "$dir/player.sh" "$exe" "$dir" "$size" "$object" "$below" "$expect"; then
  echo "the window session at $size failed:" >&2
  cat "$dir/window.err" >&2
  exit 1
fi
echo "window at $size: a click on $object where it is drawn reached the game ($expect)"
