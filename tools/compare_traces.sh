#!/usr/bin/env bash
# Plays the same runs through two builds of the game and compares their
# traces byte for byte: a refactoring must leave every one of them alone.
#
#   tools/compare_traces.sh [options] OLD_EXE NEW_EXE
#
#   --old-content DIR  content folder for OLD_EXE (default: the one it finds itself)
#   --new-content DIR  content folder for NEW_EXE (default: the one it finds itself)
#   --scripts DIR      where the play scripts are, every *.input below it
#                      (default: this checkout's tests/)
#   --seeds "S ..."    autoplay seeds (default: 1 2 3 4 5)
#   --jobs N           runs at a time (default: 6)
#   --no-watch         trace without the watch lines
#   --keep DIR         keep both traces of every run that differs in DIR
#
# The runs: every play script as tests/run_input.sh plays it (its header's
# scene and seconds, ads off), the journey among them; autoplay from the menu
# to home for every seed with the ad cards on and off; and autoplay for 90 s
# from each scene on its own (seed 1, ads on and off). Every run watches every
# object name of both content folders' scene files, so the trace holds where
# each object is, turned, scaled, tinted and ordered in every frame, besides
# the calls, sounds, tweens, loads, logs and faults. A run matches when its
# trace, its output, its error output and its exit status are the same.
# Prints one line per run that differs (the first line where the traces part)
# and a summary; exits 1 when a run differs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old_content= new_content= scripts=$root/tests seeds="1 2 3 4 5" jobs=6 watch=1 keep=
usage() { sed -n '4,16p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
while [ $# -gt 0 ]; do
  case $1 in
    --old-content) old_content=$2; shift 2 ;;
    --new-content) new_content=$2; shift 2 ;;
    --scripts) scripts=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --no-watch) watch=0; shift ;;
    --keep) keep=$2; shift 2 ;;
    -h|--help) usage ;;
    -*) echo "compare_traces.sh: unknown option \"$1\"" >&2; usage ;;
    *) break ;;
  esac
done
[ $# = 2 ] || usage
old=$(realpath "$1") new=$(realpath "$2")
for exe in "$old" "$new"; do
  [ -x "$exe" ] || { echo "compare_traces.sh: \"$exe\" is not an executable" >&2; exit 2; }
done
[ -d "$scripts" ] || { echo "compare_traces.sh: no scripts folder \"$scripts\"" >&2; exit 2; }

# The content folder each executable reads: the one given, else the one it
# finds beside itself (../content), as the game does by default.
content_of() {  # content_of EXE GIVEN
  if [ -n "$2" ]; then realpath "$2"; else realpath -m "$(dirname "$1")/../content"; fi
}
old_dir=$(content_of "$old" "$old_content")
new_dir=$(content_of "$new" "$new_content")
old_args=() new_args=()
[ -z "$old_content" ] || old_args=(--content "$old_dir")
[ -z "$new_content" ] || new_args=(--content "$new_dir")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every object name of the scene files (a name with a comma cannot be watched).
watch_args=()
if [ "$watch" = 1 ]; then
  names=$(cat "$old_dir"/scenes/*.json "$old_dir"/scenes/common/*.json \
              "$new_dir"/scenes/*.json "$new_dir"/scenes/common/*.json 2>/dev/null |
          grep -o '"name": *"[^"]*"' | sed 's/.*: *"//; s/"$//' | grep -v , | sort -u | paste -sd, || true)
  [ -z "$names" ] || watch_args=(--watch "$names")
fi

# The runs, one a line: LABEL<TAB>ARGUMENTS (tab-separated too).
runs=$work/runs
: > "$runs"
field() { sed -n "s/^# *$1: *\([0-9.]*\).*/\1/p" "$2" | head -n 1; }
while IFS= read -r script; do
  scene=$(field scene "$script") seconds=$(field seconds "$script")
  [ -n "$scene" ] && [ -n "$seconds" ] || continue
  printf '%s\t--headless\t--ads\toff\t--scene\t%s\t--seconds\t%s\t--input\t%s\n' \
    "${script#"$scripts"/}" "$scene" "$seconds" "$script" >> "$runs"
done < <(find "$scripts" -name '*.input' | sort)
for seed in $seeds; do
  for ads in off on; do
    printf 'autoplay seed %s ads %s\t--headless\t--autoplay\t--seed\t%s\t--ads\t%s\t--until-scene\t0\t--seconds\t1200\n' \
      "$seed" "$ads" "$seed" "$ads" >> "$runs"
  done
done
scenes=$(ls "$new_dir"/scenes | sed -n 's/^\([0-9][0-9]\)-.*\.json$/\1/p' | sed 's/^0\(.\)/\1/' | sort -n)
for scene in $scenes; do
  for ads in off on; do
    printf 'autoplay scene %s ads %s\t--headless\t--autoplay\t--seed\t1\t--ads\t%s\t--scene\t%s\t--seconds\t90\n' \
      "$scene" "$ads" "$ads" "$scene" >> "$runs"
  done
done

# One run through one executable: its trace's hash and size, its status,
# its output and error output, into $work/<n>.<side>.
run_one() {  # run_one N SIDE EXE CONTENT_ARGS... -- ARGS...
  local n=$1 side=$2 exe=$3; shift 3
  local pre=()
  while [ "$1" != -- ]; do pre+=("$1"); shift; done
  shift
  local out=$work/$n.$side status=0
  "$exe" "${pre[@]}" "$@" "${watch_args[@]}" --trace >(tee >(wc -c > "$out.bytes") | md5sum > "$out.md5") \
    > "$out.stdout" 2> "$out.stderr" || status=$?
  echo "$status" > "$out.status"
}

# Where two traces part: the first line that differs, on each side.
first_difference() {  # first_difference N LABEL ARGS...
  local n=$1 label=$2; shift 2
  local a=$work/$n.old.jsonl b=$work/$n.new.jsonl
  "$old" "${old_args[@]}" "$@" "${watch_args[@]}" --trace "$a" > /dev/null 2>&1 || true
  "$new" "${new_args[@]}" "$@" "${watch_args[@]}" --trace "$b" > /dev/null 2>&1 || true
  local line
  line=$(cmp "$a" "$b" 2>/dev/null | sed -n 's/.* line \([0-9]*\)$/\1/p' || true)
  if [ -n "$line" ]; then
    echo "    line $line, old: $(sed -n "${line}p" "$a" | cut -c1-240)"
    echo "    line $line, new: $(sed -n "${line}p" "$b" | cut -c1-240)"
  else
    echo "    old $(wc -l < "$a") lines, new $(wc -l < "$b") lines (one is the start of the other)"
  fi
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    local safe=${label//[^A-Za-z0-9._-]/_}
    mv "$a" "$keep/$safe.old.jsonl"
    mv "$b" "$keep/$safe.new.jsonl"
  else
    rm -f "$a" "$b"
  fi
}

n=0
pids=()
while IFS=$'\t' read -r -a row; do
  n=$((n + 1))
  args=("${row[@]:1}")
  run_one "$n" old "$old" "${old_args[@]}" -- "${args[@]}" &
  pids+=($!)
  run_one "$n" new "$new" "${new_args[@]}" -- "${args[@]}" &
  pids+=($!)
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
done < "$runs"
wait
# Process substitutions finish after their runs: wait until every hash is in.
for ((i = 1; i <= n; i++)); do
  for side in old new; do
    until [ -s "$work/$i.$side.md5" ] && [ -s "$work/$i.$side.bytes" ]; do sleep 0.05; done
  done
done

same=0 differ=0 bytes=0
i=0
while IFS=$'\t' read -r -a row; do
  i=$((i + 1))
  label=${row[0]}
  args=("${row[@]:1}")
  what=()
  cmp -s "$work/$i.old.md5" "$work/$i.new.md5" || what+=("trace")
  cmp -s "$work/$i.old.stdout" "$work/$i.new.stdout" || what+=("output")
  cmp -s "$work/$i.old.stderr" "$work/$i.new.stderr" || what+=("error output")
  cmp -s "$work/$i.old.status" "$work/$i.new.status" ||
    what+=("exit status $(cat "$work/$i.old.status") -> $(cat "$work/$i.new.status")")
  bytes=$((bytes + $(tr -d ' ' < "$work/$i.new.bytes")))
  if [ ${#what[@]} = 0 ]; then
    same=$((same + 1))
  else
    differ=$((differ + 1))
    echo "DIFFERS: $label: $(IFS=,; echo "${what[*]}" | sed 's/,/, /g')"
    if [[ " ${what[*]} " == *" trace "* ]]; then first_difference "$i" "$label" "${args[@]}"; fi
    if [[ " ${what[*]} " == *"error output"* ]]; then
      diff "$work/$i.old.stderr" "$work/$i.new.stderr" | head -n 6 | sed 's/^/    /' || true
    fi
  fi
done < "$runs"

echo "compare_traces: $n runs ($(grep -c '\.input	' "$runs" || true) play scripts, $(grep -c '^autoplay' "$runs") autoplay)," \
  "$same identical, $differ differ; $(awk -v b="$bytes" 'BEGIN { printf "%.0f MB", b / 1e6 }') of trace a side" \
  "($( [ "$watch" = 1 ] && echo "every object watched" || echo "no watch lines"))"
echo "  old: $old (content $old_dir)"
echo "  new: $new (content $new_dir)"
[ "$differ" = 0 ]
