#!/usr/bin/env bash
# The project's format and lint checks:
#   tools/lint.sh [--build DIR] [--jobs N] [--all] [--base REV]
# format  clang-format 14 (.clang-format) over every tracked C++ source must
#         change nothing;
# tidy    clang-tidy 14 (.clang-tidy) over every C++ source outside tests/ must
#         find nothing; --all takes the tests too (some minutes longer, gtest's
#         macros are slow to analyse).
# With --base REV both look only at the sources changed since REV, tests
# included (before a merge: --base main). DIR is a configured build folder,
# for its compile_commands.json (default: build). Every finding is printed as
# FILE:LINE:COLUMN: what; the exit status is 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
jobs=$(nproc)
all=0
base=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --all) all=1; shift ;;
    --base) base=$2; shift 2 ;;
    *) echo "lint.sh: unknown argument \"$1\" (expected --build DIR, --jobs N, --all or --base REV)" >&2; exit 2 ;;
  esac
done
tool() {  # tool NAME: the version-14 binary when there is one
  command -v "$1-14" || command -v "$1" || { echo "lint.sh: $1 is not installed (Debian package $1)" >&2; exit 2; }
}
format=$(tool clang-format)
tidy=$(tool clang-tidy)
[ -f "$build/compile_commands.json" ] || {
  echo "lint.sh: no $build/compile_commands.json: configure the build first (cmake -S . -B $build -G Ninja)" >&2
  exit 2
}

# Probes (tests/*/probes/) are sources written not to compile: laid out, not linted.
probes=':!:tests/*/probes/*'
if [ -n "$base" ]; then
  git rev-parse --verify --quiet "$base^{commit}" >/dev/null || { echo "lint.sh: --base \"$base\" names no commit" >&2; exit 2; }
  mapfile -t sources < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h')
  mapfile -t units < <(git diff --name-only --diff-filter=d "$base" -- '*.cpp' "$probes")
else
  mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
  if [ "$all" = 1 ]; then
    mapfile -t units < <(git ls-files -- '*.cpp' "$probes")
  else
    mapfile -t units < <(git ls-files -- '*.cpp' ':!:tests/')
  fi
fi

# Only what this build compiles can be linted (the page's sources need emscripten).
mapfile -t compiled < <(grep -o '"file": *"[^"]*"' "$build/compile_commands.json" | sed 's/^"file": *"//; s/"$//' |
  sed "s#^$PWD/##" | sort -u)
mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u | comm -12 - <(printf '%s\n' "${compiled[@]}") | grep . || true)

failed=0
echo "lint: clang-format over ${#sources[@]} sources"
if [ ${#sources[@]} -gt 0 ] && ! "$format" --dry-run --Werror "${sources[@]}"; then
  echo "lint: formatting differs from .clang-format (clang-format -i FILE shows the fix)" >&2
  failed=1
fi

echo "lint: clang-tidy over ${#units[@]} sources, $jobs at a time"
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
if [ ${#units[@]} -gt 0 ]; then
  # One log per source, so that parallel runs do not mix their lines.
  printf '%s\n' "${units[@]}" | xargs -P "$jobs" -I{} sh -c \
    'log="$1/$(echo "$3" | tr / _).log"; "$2" -p "$4" --quiet "$3" >"$log" 2>&1 || mv "$log" "$log.failed"' \
    sh "$logs" "$tidy" {} "$build"
  for log in "$logs"/*.failed; do
    [ -e "$log" ] || continue
    grep -v ' warnings\? generated\.$\|warnings treated as errors$' "$log" >&2 || true
    failed=1
  done
fi
[ "$failed" = 0 ] && echo "lint: clean"
exit "$failed"
