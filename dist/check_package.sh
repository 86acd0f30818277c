#!/usr/bin/env bash
# The Debian package as a reviewer and a player meet it:
#   dist/check_package.sh build-package/housebuild_VERSION_ARCH.deb
# - lintian --pedantic finds nothing (the package has no overrides);
# - the game is /usr/games/housebuild, what its desktop entry starts;
# - no folder of the machine it was built on is named in the game;
# - unpacked anywhere, the game plays its main menu from the package's own
#   content, and with that content removed it refuses with one line naming it;
# - it prints the package's figures ("figure NAME VALUE UNIT", README.md's
#   testing section) and writes them to figures.txt beside the package.
set -euo pipefail
deb=$(readlink -f "$1")
src=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "check_package.sh: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "$1: no such package"

lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" ||
  fail "$deb: lintian found the above"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
x=$work/root
dpkg-deb -x "$deb" "$x"
game=$x/usr/games/housebuild
data=$x/usr/share/games/housebuild
[ -x "$game" ] || fail "$deb: no /usr/games/housebuild"
entry=$(find "$x/usr/share/applications" -name '*.desktop')
[ "$(sed -n 's/^Exec=//p' "$entry")" = housebuild ] || fail "$entry: Exec is not the game on the PATH, housebuild"
if grep -aqF -e "$src" -e "$(dirname "$deb")" "$game"; then
  fail "$game names a folder of this machine: $(grep -aoF -e "$src" -e "$(dirname "$deb")" "$game" | head -1)"
fi

cd "$work"
XDG_CACHE_HOME=$work/cache "$game" --headless --frames 60 --trace menu.jsonl >/dev/null ||
  fail "the packaged game did not run its main menu (status $?)"
grep -q '"event":"scene","index":0' menu.jsonl || fail "the packaged game did not start the main menu"
if grep -q '"event":"fault"' menu.jsonl; then fail "faults in the packaged game's main menu"; fi
mv "$data" "$work/removed"
if out=$("$game" --headless --frames 1 2>&1); then fail "the packaged game ran without its content"; fi
grep -qF "housebuild: $data: the game's content (art/, scenes/) is not there; the installed game reads only the content installed with it" <<<"$out" ||
  fail "without its content the packaged game said: $out"
mv "$work/removed" "$data"

# The figures: the package, and what it installs.
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1e6 }'; }
files_bytes() { find "$@" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
{
  echo "figure package-deb $(mb "$(stat -c %s "$deb")") MB"
  echo "figure package-installed $(mb "$(files_bytes "$x")") MB"
  echo "figure package-game $(mb "$(stat -c %s "$game")") MB"
  echo "figure package-content $(mb "$(files_bytes "$data")") MB"
} | tee "$(dirname "$deb")/figures.txt"
echo "$deb: lintian finds nothing; the game plays from the package and refuses to start without its content"
