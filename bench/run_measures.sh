#!/usr/bin/env bash
# Start-up time and peak memory of housebuild, against the targets:
#   time from process start to the first presented frame   < 300 ms
#   peak memory of a headless 60-second run                < 150 MB
#
# usage: bench/run_measures.sh [BUILD_DIR] [--window] [-- HOUSEBUILD_OPTIONS...]
#   BUILD_DIR  folder holding the built housebuild (default: build)
#   --window   also time the start-up with a real window (needs a display,
#              or xvfb-run, which is then used)
#   after --   passed to every run, e.g. -- --scene 3 or -- --content DIR
set -euo pipefail

build=build
window=no
extra=()
while [[ $# -gt 0 ]]; do
    case "$1" in
        --window) window=yes ;;
        -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
        --) shift; extra=("$@"); break ;;
        *) build="$1" ;;
    esac
    shift
done
exe="$build/housebuild"
if [[ ! -x "$exe" ]]; then
    echo "run_measures: $exe not found: build the housebuild target first" >&2
    exit 1
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "run_measures: /usr/bin/time missing: apt-get install time" >&2
    exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
runs=5

# One run of the command given; sets FIRST (ms to the first presented frame),
# WALL (the whole process) and RSS (peak resident memory, kB).
measure() {
    if ! "$@" >/dev/null 2>"$tmp/err"; then
        grep -v -e $'^\t' -e '^Command exited' "$tmp/err" >&2
        echo "run_measures: the run failed: $*" >&2
        exit 1
    fi
    FIRST=$(sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p' "$tmp/err")
    WALL=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$tmp/err")
    RSS=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$tmp/err")
}

# startup LABEL [WRAPPER...] -- HOUSEBUILD_OPTIONS...
startup() {
    local label="$1"; shift
    local wrap=()
    while [[ "$1" != -- ]]; do wrap+=("$1"); shift; done
    shift
    local best=""
    echo "$label: $runs runs of --frames 1"
    for _ in $(seq "$runs"); do
        measure "${wrap[@]}" /usr/bin/time -v "$exe" "$@" "${extra[@]}" --frames 1 --timing
        printf '  first frame %8s ms   whole process %s   peak %s kB\n' "${FIRST:-?}" "$WALL" "$RSS"
        if [[ -n "$FIRST" ]] && { [[ -z "$best" ]] || awk "BEGIN{exit !($FIRST < $best)}"; }; then best=$FIRST; fi
    done
    printf '  best: %s ms from process start to the first presented frame (target < 300 ms)\n' "${best:-?}"
}

startup "start-up, headless" -- --headless

if [[ "$window" == yes ]]; then
    if [[ ! -e /dev/snd && -z "${SDL_AUDIODRIVER:-}" ]]; then
        echo "(no sound card here: the window runs with SDL's dummy audio driver)"
        export SDL_AUDIODRIVER=dummy
    fi
    if [[ -n "${DISPLAY:-}" ]]; then
        startup "start-up, window" --
    elif command -v xvfb-run >/dev/null; then
        startup "start-up, window (Xvfb)" xvfb-run -a --
    else
        echo "start-up, window: skipped (no DISPLAY and no xvfb-run)"
    fi
fi

echo "memory: one headless run of 60 game seconds"
measure /usr/bin/time -v "$exe" --headless --seconds 60 "${extra[@]}"
awk -v kb="$RSS" -v wall="$WALL" 'BEGIN{printf "  peak %.1f MB (target < 150 MB), wall clock %s\n", kb/1024, wall}'
