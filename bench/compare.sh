#!/usr/bin/env bash
# The game side by side with two engines a studio could have picked for it,
# LÖVE 11 and Godot 3 (Debian's `love` and `godot3`), on the same workload
# (bench/peers/README.md: 200 crates under looping ease-out-bounce moves and
# turns in a 1280x720 window), in one run on one machine:
#
#   start    process start to the first frame on screen and the exit, as a
#            whole process (one frame drawn, then quit); ours also from the
#            main menu, the game's own first scene
#   frame    the cost of one more frame: the wall time of a run of LONG
#            frames less that of a run of SHORT frames, over LONG - SHORT
#   memory   the peak resident memory of the LONG run
#
# Every engine draws into a window on one Xvfb display, with vsync off,
# through Mesa's OpenGL (llvmpipe on a machine without a GPU), and plays into
# one PulseAudio server with a null sink: the same audio driver for all three
# (SDL's, OpenAL's and Godot's PulseAudio back ends); or, with --audio dummy,
# each engine's own silent driver (SDL's dummy, OpenAL's null, Godot's Dummy). The engines take turns
# in each round, so a change of the machine's speed hits all of them alike;
# each figure is the median over the rounds, each ratio the median of the
# rounds' ratios of ours to theirs.
#
# usage: bench/compare.sh [BUILD_DIR] [--rounds N] [--frames SHORT:LONG] [--audio pulse|dummy]
#   BUILD_DIR  folder holding the built housebuild and dist/iconpng (default: build)
#   --rounds   rounds counted, after one that is not (default 5)
#   --frames   the two run lengths of the frame figure (default 60:600)
#   --audio    the audio driver: pulse (default) or dummy
# Installs what it lacks through apt-get: love, godot3, pulseaudio, xvfb, time.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=build
rounds=5
short=60
long=600
audio=pulse
while [[ $# -gt 0 ]]; do
    case "$1" in
        --rounds) rounds=${2:?--rounds needs a number}; shift ;;
        --frames) short=${2%%:*}; long=${2##*:}; shift ;;
        --audio) audio=${2:?--audio needs pulse or dummy}; shift ;;
        -h|--help) sed -n '2,30p' "$0"; exit 0 ;;
        *) build="$1" ;;
    esac
    shift
done
fail() { echo "compare.sh: $*" >&2; exit 1; }
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || fail "--rounds \"$rounds\": expected a number of rounds above 0"
[[ "$short" =~ ^[1-9][0-9]*$ && "$long" =~ ^[1-9][0-9]*$ ]] && ((long > short)) ||
    fail "--frames \"$short:$long\": expected SHORT:LONG, two numbers of frames with SHORT < LONG"
[[ "$audio" == pulse || "$audio" == dummy ]] || fail "--audio \"$audio\": expected pulse or dummy"
[[ "$build" = /* ]] || build="$root/$build"
exe="$build/housebuild"
iconpng="$build/dist/iconpng"
[[ -x "$exe" && -x "$iconpng" ]] || fail "no $exe or $iconpng: build first (make build)"

# --- what the peers need ------------------------------------------------------
need=()
command -v love >/dev/null || need+=(love)
command -v godot3 >/dev/null || need+=(godot3)
[[ "$audio" == dummy ]] || command -v pulseaudio >/dev/null || need+=(pulseaudio)
command -v Xvfb >/dev/null || need+=(xvfb)
[[ -x /usr/bin/time ]] || need+=(time)
if ((${#need[@]})); then
    echo "installing missing packages: ${need[*]}"
    sudo=$([[ $(id -u) = 0 ]] || echo sudo)
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

# --- one display, one sound server, for this run only ---------------------------
tmp=$(mktemp -d)
xvfb_pid="" pulse_pid=""
cleanup() {
    [[ -n "$pulse_pid" ]] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

exec 5>"$tmp/display"
Xvfb -displayfd 5 -screen 0 1280x720x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.05; done
exec 5>&-
[[ -s "$tmp/display" ]] || fail "Xvfb did not start: $(tail -n 3 "$tmp/xvfb.log")"
export DISPLAY=":$(head -n 1 "$tmp/display")"

mkdir -p "$tmp/pulse" "$tmp/data" "$tmp/config" "$tmp/cache"
if [[ "$audio" == pulse ]]; then
    HOME="$tmp/pulse" XDG_RUNTIME_DIR="$tmp/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --disable-shm=yes --load="module-null-sink sink_name=bench" \
        --load="module-native-protocol-unix socket=$tmp/pulse/native auth-anonymous=1" >"$tmp/pulse.log" 2>&1 &
    pulse_pid=$!
    for _ in $(seq 100); do [[ -S "$tmp/pulse/native" ]] && break; sleep 0.05; done
    [[ -S "$tmp/pulse/native" ]] || fail "the PulseAudio server did not start: $(tail -n 3 "$tmp/pulse.log")"
    export PULSE_SERVER="unix:$tmp/pulse/native"
    export SDL_AUDIODRIVER=pulseaudio ALSOFT_DRIVERS=pulse
    godot_audio=PulseAudio audio_name="PulseAudio (null sink)"
else
    export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
    godot_audio=Dummy audio_name="each engine's silent driver"
fi
export SDL_RENDER_VSYNC=0
# What the engines write for themselves (Godot's user data) stays in this run.
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache"

"$iconpng" "$root/bench/peers/housebuild/art/bench/crate.svg" 72 "$tmp/crate.png"

# --- the runs -------------------------------------------------------------------
# command ENGINE FRAMES: the command line of that engine's run of FRAMES frames.
command_of() {
    case "$1" in
        menu) echo "$exe --frames $2" ;;
        ours) echo "$exe --window 1280x720 --content $root/bench/peers/housebuild --frames $2" ;;
        love) echo "love $root/bench/peers/love $tmp/crate.png $2" ;;
        godot) echo "godot3 --path $root/bench/peers/godot --audio-driver $godot_audio image=$tmp/crate.png frames=$2" ;;
    esac
}

# run ENGINE FRAMES: one whole process; sets WALL (seconds) and PEAK (kB).
run() {
    local cmd t0 t1
    read -r -a cmd <<<"$(command_of "$1" "$2")"
    t0=$EPOCHREALTIME
    if ! /usr/bin/time -f %M -o "$tmp/rss" "${cmd[@]}" >"$tmp/out" 2>&1; then
        tail -n 5 "$tmp/out" >&2
        fail "this run failed: ${cmd[*]}"
    fi
    t1=$EPOCHREALTIME
    WALL=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    PEAK=$(tail -n 1 "$tmp/rss")
}

load() { cut -d' ' -f1-3 /proc/loadavg; }
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "compare.sh: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores ($cpu), load average $(load)"
echo "  peers: $(love --version 2>/dev/null | head -n 1), Godot $(godot3 --version 2>/dev/null | head -n 1)"
echo "  $rounds rounds after one not counted; frames: $short and $long; audio: $audio_name"

# results/FIGURE.ENGINE: one value a round.
mkdir -p "$tmp/results"
engines=(ours love godot)
for ((r = 0; r <= rounds; r++)); do
    for e in menu "${engines[@]}"; do
        run "$e" 1
        ((r == 0)) || echo "$WALL" >>"$tmp/results/start.$e"
        [[ "$e" == menu ]] && continue
        run "$e" "$short"
        a=$WALL
        run "$e" "$long"
        ((r == 0)) && continue
        awk -v a="$a" -v b="$WALL" -v n=$((long - short)) 'BEGIN { printf "%.6f\n", (b - a) / n }' >>"$tmp/results/frame.$e"
        echo "$PEAK" >>"$tmp/results/memory.$e"
    done
    ((r == 0)) || printf '  round %d of %d done, load average %s\n' "$r" "$rounds" "$(load)"
done

# --- the figures ----------------------------------------------------------------
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# ratio FIGURE A B: the median of the rounds' ratios A / B.
ratio() { paste "$tmp/results/$1.$2" "$tmp/results/$1.$3" | awk '{ print $1 / $2 }' | median; }
# row LABEL FIGURE OURS SCALE UNIT
row() {
    local m l g
    m=$(median <"$tmp/results/$2.$3")
    l=$(median <"$tmp/results/$2.love")
    g=$(median <"$tmp/results/$2.godot")
    awk -v label="$1" -v m="$m" -v l="$l" -v g="$g" -v s="$4" -v u="$5" -v rl="$(ratio "$2" "$3" love)" \
        -v rg="$(ratio "$2" "$3" godot)" \
        'BEGIN { printf "| %-32s | %9.2f %-3s | %9.2f %-3s | %9.2f %-3s | %6.2f | %6.2f |\n",
                 label, m * s, u, l * s, u, g * s, u, rl, rg }'
}
echo
echo "| figure (median)                  |        ours   |        LÖVE   |     Godot 3   | /LÖVE | /Godot |"
echo "|----------------------------------|---------------|---------------|---------------|--------|--------|"
row "start, main menu, exit" start menu 1000 ms
row "start, 200 crates, exit" start ours 1000 ms
row "per frame, 200 crates" frame ours 1000 ms
row "peak memory, $long frames" memory ours 0.0009765625 MiB
echo
echo "load average at the end: $(load)"
