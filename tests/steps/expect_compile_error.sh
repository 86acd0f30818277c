#!/usr/bin/env bash
# Builds one target that must not compile:
#   expect_compile_error.sh BUILD_DIR TARGET PATTERN...
# and passes when the build fails with every PATTERN (extended regular
# expressions) in the compiler's output.
set -uo pipefail
build=$1
target=$2
shift 2
if out=$(LC_ALL=C cmake --build "$build" --target "$target" 2>&1); then
  echo "$target compiled, but it names a step that no step table lists"
  exit 1
fi
for pattern in "$@"; do
  if ! grep -qE -- "$pattern" <<<"$out"; then
    echo "$target failed to build, but without \"$pattern\":"
    echo "$out" | tail -n 30
    exit 1
  fi
done
echo "$target: refused by the compiler as it must be"
