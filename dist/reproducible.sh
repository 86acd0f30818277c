#!/usr/bin/env bash
# The Debian package built twice from the commit checked out, in two folders
# of different names and depths, and compared byte for byte (every time in
# it is the changelog's, SOURCE_DATE_EPOCH; no folder of the build is in it):
#   dist/reproducible.sh WORK_FOLDER [JOBS]
# WORK_FOLDER is emptied first. On a difference it names the files that
# differ (with diffoscope's report when Debian's diffoscope is installed).
set -euo pipefail
work=$1 jobs=${2:-2}
src=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "reproducible.sh: $*" >&2; exit 1; }
case "$work" in /*) ;; *) work=$PWD/$work ;; esac
[ "$work" != / ] || fail "refusing to empty /"
rm -rf "$work"
debs=()
for dir in "$work/first/housebuild" "$work/second-build/in/another/folder"; do
  mkdir -p "$dir"
  git -C "$src" archive --format=tar HEAD | tar -x -C "$dir"
  make -C "$dir" --no-print-directory package JOBS="$jobs" >"$dir.log" 2>&1 ||
    { tail -n 30 "$dir.log" >&2; fail "make package failed in $dir (log: $dir.log)"; }
  debs+=("$(ls "$dir"/build-package/housebuild_*.deb)")
done
if cmp -s "${debs[0]}" "${debs[1]}"; then
  echo "reproducible.sh: the two packages are the same, byte for byte: $(sha256sum <"${debs[0]}" | cut -c1-16)…"
  exit 0
fi
echo "reproducible.sh: the packages differ: ${debs[0]} ${debs[1]}" >&2
for i in 0 1; do mkdir -p "$work/x$i" && dpkg-deb -R "${debs[$i]}" "$work/x$i"; done
diff -rq "$work/x0" "$work/x1" >&2 || true
if command -v diffoscope >/dev/null; then diffoscope "${debs[0]}" "${debs[1]}" >&2 || true; fi
exit 1
