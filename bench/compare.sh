#!/usr/bin/env bash
# The game side by side with two engines a studio could have picked for it,
# LÖVE 11 and Godot 3 (Debian's `love` and `godot3`), on one workload drawn
# the same by all three (bench/peers/README.md: crates under looping
# ease-out-bounce moves and turns on a sky, in a 1280x720 window), and the
# game's own main menu and level 7:
#
#   start     process start to the first frame on screen and the exit, one
#             whole process (one frame drawn, then quit): as on a first launch
#             (a fresh XDG_CACHE_HOME, XDG_DATA_HOME and XDG_CONFIG_HOME for
#             every run of every engine, so an empty Mesa shader cache too)
#             and warm (each engine keeps its own from run to run); with 200
#             crates, ours also from the main menu; and warm with 20,000 crates
#   frame     the cost of one more frame with vsync off, wall and CPU (user +
#             system, all threads): a run of LONG frames less a run of SHORT
#             frames, over LONG - SHORT; with 200, 2,000 and 20,000 crates
#             (more crates are smaller: the crates cover the same screen)
#   memory    the peak resident memory of the LONG run with 20,000 crates
#   battery   CPU seconds per 60 s at 60 frames a second: each engine paced
#             to 60 by its own clock (our window as it paces itself), the CPU
#             time the process takes from 2 s after its start to 12 s; the
#             200 crates, and our main menu and level 7
#
# Every engine draws into a window on one Xvfb display through Mesa's OpenGL
# (llvmpipe on a machine without a GPU), pinned to the same cores (llvmpipe
# given as many threads), and plays into one PulseAudio server with a null
# sink (or, with --audio dummy, each engine's own silent driver). Before the
# first round, frame 0 of each engine is saved and compared: the share of
# pixels that differ from ours is printed. The engines take turns within each
# round, their order turned from round to round, so a change of the
# machine's speed hits all of them alike; each figure is the median over the
# rounds, each ratio the median of the rounds' ratios of ours to theirs. The
# load average is printed at the start, after every round and at the end.
# After the table, each of our figures is printed as "figure bench-NAME VALUE
# UNIT", which tools/figures/check.sh holds the README's figures against.
#
# usage: bench/compare.sh [BUILD_DIR] [--rounds N] [--cores LIST] [--audio pulse|dummy] [--only FIGURES]
#   BUILD_DIR  folder holding the built housebuild and dist/iconpng (default: build)
#   --rounds   rounds counted, after one that is not (default 7)
#   --cores    the CPUs every engine runs on, as taskset takes them (default:
#              the last three)
#   --audio    the audio driver: pulse (default) or dummy
#   --only     some of start,frame,battery (default: all three)
# Installs what it lacks through apt-get: love, godot3, pulseaudio, xvfb,
# time, imagemagick.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
peers="$root/bench/peers"
build=build
rounds=7
cores=$(($(nproc) > 3 ? $(nproc) - 3 : 0))-$(($(nproc) - 1))
audio=pulse
only=start,frame,battery
while [[ $# -gt 0 ]]; do
    case "$1" in
        --rounds) rounds=${2:?--rounds needs a number}; shift ;;
        --cores) cores=${2:?--cores needs a list of CPUs}; shift ;;
        --audio) audio=${2:?--audio needs pulse or dummy}; shift ;;
        --only) only=${2:?--only needs figures}; shift ;;
        -h|--help) sed -n '2,45p' "$0"; exit 0 ;;
        *) build="$1" ;;
    esac
    shift
done
fail() { echo "compare.sh: $*" >&2; exit 1; }
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || fail "--rounds \"$rounds\": expected a number of rounds above 0"
[[ "$audio" == pulse || "$audio" == dummy ]] || fail "--audio \"$audio\": expected pulse or dummy"
[[ "$only" =~ ^(start|frame|battery)(,(start|frame|battery))*$ ]] ||
    fail "--only \"$only\": expected some of start,frame,battery, separated by commas"
wants() { [[ ",$only," == *",$1,"* ]]; }
taskset -c "$cores" true 2>/dev/null || fail "--cores \"$cores\": not a list of this machine's CPUs (taskset -c)"
threads=$(taskset -c "$cores" nproc)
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
command -v compare >/dev/null || need+=(imagemagick)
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

mkdir -p "$tmp/pulse"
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
# The shader cache follows XDG_CACHE_HOME, for every engine alike.
unset MESA_SHADER_CACHE_DIR MESA_GLSL_CACHE_DIR MESA_SHADER_CACHE_DISABLE MESA_GLSL_CACHE_DISABLE
export LP_NUM_THREADS=$threads

# --- the workloads ------------------------------------------------------------
# content/COUNT: our content folder; crate/COUNT.png: the peers' crate, made
# from the same SVG at the size it is drawn.
counts=(200 2000 20000)
mkdir -p "$tmp/content" "$tmp/crate"
for n in "${counts[@]}"; do
    "$peers/make_scene.sh" "$n" "$tmp/content/$n"
    px=$(awk -v n="$n" 'BEGIN { s = 72 / sqrt(n / 200); print (s == int(s)) ? s : int(s) + 1 }')
    "$iconpng" "$peers/housebuild/art/bench/crate.svg" "$px" "$tmp/crate/$n.png"
done

# home ENGINE: the XDG folders of that engine's warm runs; home cold: a fresh set.
home() {
    local h="$tmp/home/$1"
    [[ "$1" == cold ]] && rm -rf "$h"
    mkdir -p "$h/cache" "$h/data" "$h/config"
    echo "$h"
}

# command_of ENGINE COUNT FRAMES [FPS [SHOT]]: the command line of one run.
# Engines: menu and level7 (ours, the game's content), ours, love, godot.
command_of() {
    local fps=${4:-0} shot=${5:-}
    case "$1" in
        # With the test banner drawn, as the game drew it by default until it
        # was told not to: the same picture from one version to the next.
        menu) echo "$exe --window 1280x720 --ads on --frames $3" ;;
        level7) echo "$exe --window 1280x720 --ads on --scene 7 --frames $3" ;;
        ours) echo "$exe --window 1280x720 --content $tmp/content/$2 --frames $3${shot:+ --dt 0.000001 --screenshot 0:$shot}" ;;
        love) echo "love $peers/love image=$tmp/crate/$2.png frames=$3 count=$2 fps=$fps${shot:+ shot=$shot}" ;;
        godot) echo "godot3 --path $peers/godot --audio-driver $godot_audio image=$tmp/crate/$2.png frames=$3" \
                    "count=$2 fps=$fps${shot:+ shot=$shot}" ;;
    esac
}

# run ENGINE COUNT FRAMES HOME [vsync]: one whole process; sets WALL (s), CPU (s) and PEAK (kB).
run() {
    local cmd t0 t1 h=$4 vsync=${5:-0}
    read -r -a cmd <<<"$(command_of "$1" "$2" "$3")"
    t0=$EPOCHREALTIME
    if ! env XDG_CACHE_HOME="$h/cache" XDG_DATA_HOME="$h/data" XDG_CONFIG_HOME="$h/config" SDL_RENDER_VSYNC="$vsync" \
        /usr/bin/time -f '%U %S %M' -o "$tmp/usage" taskset -c "$cores" "${cmd[@]}" >"$tmp/out" 2>&1; then
        tail -n 5 "$tmp/out" >&2
        fail "this run failed: ${cmd[*]}"
    fi
    t1=$EPOCHREALTIME
    WALL=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", b - a }')
    read -r user sys PEAK < <(tail -n 1 "$tmp/usage")
    CPU=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
}

# battery ENGINE: CPU seconds per 60 s of a run paced to 60 frames a second,
# from 2 s after its start to 12 s; sets BATTERY.
battery() {
    local cmd pid h t0 t1 c0 c1 tick
    h=$(home "$1")
    tick=$(getconf CLK_TCK)
    read -r -a cmd <<<"$(command_of "$1" 200 $((60 * 14)) 60)"
    # Ours paces its window itself, as it does for a player: vsync stays on.
    env XDG_CACHE_HOME="$h/cache" XDG_DATA_HOME="$h/data" XDG_CONFIG_HOME="$h/config" \
        taskset -c "$cores" "${cmd[@]}" >"$tmp/out" 2>&1 &
    pid=$!
    cputime() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
    sleep 2
    t0=$EPOCHREALTIME c0=$(cputime)
    sleep 10
    t1=$EPOCHREALTIME c1=$(cputime) || fail "this run ended before 12 s: ${cmd[*]}"
    wait "$pid" || { tail -n 5 "$tmp/out" >&2; fail "this run failed: ${cmd[*]}"; }
    BATTERY=$(awk -v a="$t0" -v b="$t1" -v c0="$c0" -v c1="$c1" -v t="$tick" \
        'BEGIN { printf "%.3f", (c1 - c0) / t / (b - a) * 60 }')
}

load() { cut -d' ' -f1-3 /proc/loadavg; }
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "compare.sh: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores ($cpu), load average $(load)"
echo "  peers: $(love --version 2>/dev/null | head -n 1), Godot $(godot3 --version 2>/dev/null | head -n 1)"
echo "  $rounds rounds after one not counted; every engine on CPUs $cores ($threads llvmpipe threads); audio: $audio_name"

# --- the same pixels ----------------------------------------------------------
# Frame 0 of each engine with the clock at 0 (no crate has moved yet).
same_pixels() {
    local n e cmd line=""
    for n in 200 2000; do
        for e in ours love godot; do
            read -r -a cmd <<<"$(command_of "$e" "$n" 2 0 "$tmp/shot-$e-$n.png")"
            env SDL_RENDER_VSYNC=0 XDG_CACHE_HOME="$(home cold)/cache" "${cmd[@]}" >"$tmp/out" 2>&1 ||
                { tail -n 5 "$tmp/out" >&2; fail "this run failed: ${cmd[*]}"; }
        done
        for e in love godot; do
            # Pixels whose colour is more than 1 % of the range away from ours.
            local differ
            differ=$(compare -metric AE -fuzz 1% "$tmp/shot-ours-$n.png" "$tmp/shot-$e-$n.png" null: 2>&1 || true)
            line+=$(awk -v d="$differ" -v e="$e" -v n="$n" \
                'BEGIN { printf "%s%s %s: %.2f %%", (e == "love" && n == 200) ? "" : ", ", e == "love" ? "LÖVE" : "Godot", n, d / 9216 }')
        done
    done
    echo "  frame 0, pixels that differ from ours by more than 1 %: $line"
}
same_pixels

# results/FIGURE.ENGINE: one value a round.
mkdir -p "$tmp/results"
keep() { ((r == 0)) || echo "$2" >>"$tmp/results/$1"; }
frames_of() { case "$1" in 20000) echo "20 200" ;; *) echo "60 600" ;; esac; }
engines=(ours love godot)
for ((r = 0; r <= rounds; r++)); do
    # This round's order: turned by one engine from the last round's.
    order=("${engines[@]:r % 3}" "${engines[@]:0:r % 3}")
    if wants start; then
        for e in menu "${order[@]}"; do
            n=200
            run "$e" "$n" 1 "$(home cold)"
            keep "cold.$e" "$WALL"
            run "$e" "$n" 1 "$(home "${e/menu/ours}")"
            keep "warm.$e" "$WALL"
        done
        for e in "${order[@]}"; do
            run "$e" 20000 1 "$(home "$e")"
            keep "start20000.$e" "$WALL"
        done
    fi
    if wants frame; then
        for n in "${counts[@]}"; do
            read -r short long < <(frames_of "$n")
            for e in "${order[@]}"; do
                run "$e" "$n" "$short" "$(home "$e")"
                w=$WALL c=$CPU
                run "$e" "$n" "$long" "$(home "$e")"
                keep "wall$n.$e" "$(awk -v a="$w" -v b="$WALL" -v n=$((long - short)) 'BEGIN { printf "%.7f", (b - a) / n }')"
                keep "cpu$n.$e" "$(awk -v a="$c" -v b="$CPU" -v n=$((long - short)) 'BEGIN { printf "%.7f", (b - a) / n }')"
                ((n == 20000)) && keep "memory20000.$e" "$PEAK"
            done
        done
    fi
    if wants battery; then
        for e in "${order[@]}" menu level7; do
            battery "$e"
            keep "battery.$e" "$BATTERY"
        done
    fi
    ((r == 0)) || printf '  round %d of %d done, load average %s\n' "$r" "$rounds" "$(load)"
done

# --- the figures ----------------------------------------------------------------
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# ratio FIGURE A B: the median of the rounds' ratios A / B.
ratio() { paste "$tmp/results/$1.$2" "$tmp/results/$1.$3" | awk '$2 > 0 { print $1 / $2 }' | median; }
# row LABEL FIGURE OURS SCALE UNIT NAME: ours (engine OURS) beside the peers;
# a figure the peers do not have shows a dash. Ours is also kept as the line
# "figure bench-NAME VALUE UNIT" (tools/figures/check.sh), printed after the table.
figures=""
row() {
    local f="$tmp/results/$2"
    [[ -s "$f.$3" ]] || return 0
    local m l=- g=- rl=- rg=-
    m=$(median <"$f.$3")
    figures+=$(awk -v m="$m" -v s="$4" -v u="$5" -v n="$6" 'BEGIN { printf "figure bench-%s %.2f %s\n", n, m * s, u }')$'\n'
    if [[ -s "$f.love" ]]; then
        l=$(median <"$f.love") g=$(median <"$f.godot") rl=$(ratio "$2" "$3" love) rg=$(ratio "$2" "$3" godot)
    fi
    awk -v label="$1" -v m="$m" -v l="$l" -v g="$g" -v s="$4" -v u="$5" -v rl="$rl" -v rg="$rg" '
        function v(x) { return x == "-" ? sprintf("%13s", "-") : sprintf("%9.2f %-3s", x * s, u) }
        function q(x) { return x == "-" ? sprintf("%6s", "-") : sprintf("%6.2f", x) }
        BEGIN { printf "| %-38s | %s | %s | %s | %s | %s |\n", label, v(m), v(l), v(g), q(rl), q(rg) }'
}
echo
echo "| figure (median)                        |          ours |          LÖVE |       Godot 3 |  /LÖVE | /Godot |"
echo "|----------------------------------------|---------------|---------------|---------------|--------|--------|"
row "start, first launch, main menu" cold menu 1000 ms start-first-menu
row "start, first launch, 200 crates" cold ours 1000 ms start-first-crates
row "start, warm, main menu" warm menu 1000 ms start-warm-menu
row "start, warm, 200 crates" warm ours 1000 ms start-warm-crates
row "start, warm, 20,000 crates" start20000 ours 1000 ms start-20000
thousands() { echo "$1" | sed ':a; s/\B[0-9]\{3\}\>/,&/; ta'; }
for n in "${counts[@]}"; do
    row "per frame, wall, $(thousands "$n") crates" "wall$n" ours 1000 ms "frame-wall-$n"
done
for n in "${counts[@]}"; do
    row "per frame, CPU, $(thousands "$n") crates" "cpu$n" ours 1000 ms "frame-cpu-$n"
done
row "peak memory, 20,000 crates" memory20000 ours 0.0009765625 MiB memory-20000
row "CPU s per 60 s at 60 fps, 200 crates" battery ours 1 s battery-crates
# Our own scenes stand beside the peers' 200 crates.
row "CPU s per 60 s at 60 fps, main menu" battery menu 1 s battery-menu
row "CPU s per 60 s at 60 fps, level 7" battery level7 1 s battery-level7
echo
printf '%s' "$figures"
if wants frame; then
    # What one more crate costs: flat when the second figure is no higher than the first.
    for e in ours love godot; do
        paste "$tmp/results/cpu200.$e" "$tmp/results/cpu2000.$e" "$tmp/results/cpu20000.$e" |
            awk '{ print ($2 - $1) / 1800 * 1e6, ($3 - $2) / 18000 * 1e6 }' >"$tmp/results/extra.$e"
    done
    echo
    echo "CPU per frame of one more crate, from 200 to 2,000 crates and from 2,000 to 20,000 (median):"
    names=(ours LÖVE Godot)
    for i in 0 1 2; do
        f="$tmp/results/extra.${engines[i]}"
        printf '  %-6s %7.2f µs  %7.2f µs\n' "${names[i]}" "$(cut -d' ' -f1 "$f" | median)" "$(cut -d' ' -f2 "$f" | median)"
    done
fi
echo
echo "load average at the end: $(load)"
