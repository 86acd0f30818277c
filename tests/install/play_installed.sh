#!/usr/bin/env bash
# The game installed into a temporary prefix and played from there, as a
# player who installed it would start it:
#   play_installed.sh BUILD_DIR SOURCE_DIR
# Installs BUILD_DIR, moves the prefix (the game finds its content relative to
# itself), checks that everything the game reads is there and that the desktop
# files pass their validators, then starts it through the desktop entry's
# command and plays the main menu and level 1 headless from a folder that is
# neither the build nor the source tree; last, that without its content it
# refuses to start, naming the folder.
set -euo pipefail
build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "play_installed.sh: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
p=$work/moved
data=$p/share/housebuild

# What the game reads at run time, whole.
[ -x "$p/bin/housebuild" ] || fail "$p/bin/housebuild: not installed"
diff -r --exclude='*.md' "$src/content/art" "$data/art" || fail "$data/art differs from content/art"
diff -r --exclude="*.md" "$src/content/scenes" "$data/scenes" || fail "$data/scenes differs from content/scenes"
if [ -d "$build/content/sounds" ]; then
  diff -r "$build/content/sounds" "$data/sounds" || fail "$data/sounds differs from the built sounds"
fi

# The desktop's files.
entries=("$p"/share/applications/*.desktop)
[ ${#entries[@]} = 1 ] && [ -f "${entries[0]}" ] || fail "$p/share/applications: expected one desktop entry"
entry=${entries[0]}
metainfo=("$p"/share/metainfo/*.metainfo.xml)
# The validators where they are installed (make test installs them).
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "$entry: desktop-file-validate found the faults above"
else
  echo "play_installed.sh: desktop-file-validate is not installed: the desktop entry is not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "${metainfo[0]}" >"$work/appstream.txt" 2>&1 ||
    { cat "$work/appstream.txt" >&2; fail "${metainfo[0]}: appstreamcli validate found the faults above"; }
else
  echo "play_installed.sh: appstreamcli is not installed: the metainfo is not validated"
fi
# One release in the metainfo, with its notes, for each entry of the changelog.
entries_in_changelog=$(grep -c '^housebuild (' "$src/dist/debian/changelog")
[ "$(grep -c '<release version=' "${metainfo[0]}")" = "$entries_in_changelog" ] &&
  [ "$(grep -c '<description>' "${metainfo[0]}")" -gt "$entries_in_changelog" ] ||
  fail "${metainfo[0]}: expected $entries_in_changelog releases with notes, one for each entry of the changelog"
summary=$(sed -n 's:.*<summary>\(.*\)</summary>.*:\1:p' "${metainfo[0]}")
[ ${#summary} -le 35 ] || fail "${metainfo[0]}: the summary \"$summary\" is longer than a software centre shows (35)"
[ "$(sed -n 's/^StartupWMClass=//p' "$entry")" = "$(basename "$entry" .desktop)" ] ||
  fail "$entry: StartupWMClass is not the entry's id, which the window's class is"
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -f "$p/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: Icon=$icon has no scalable SVG"
# A PNG's width and height are the 4-byte numbers at bytes 16 and 20 of its header.
be32() { od -An -tu1 -j"$2" -N4 "$1" | awk '{ print ($1 * 16777216) + ($2 * 65536) + ($3 * 256) + $4 }'; }
for size in 16 22 24 32 48 64 128 256 512; do
  png=$p/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "$png: missing"
  [ "$(be32 "$png" 16)x$(be32 "$png" 20)" = "${size}x${size}" ] ||
    fail "$png: $(be32 "$png" 16)x$(be32 "$png" 20) pixels, expected ${size}x${size}"
done
[ -s "$p/share/man/man6/housebuild.6.gz" ] || fail "$p/share/man/man6/housebuild.6.gz: missing"

# Started as the desktop starts it: the entry's command on the PATH, from elsewhere.
mkdir "$work/elsewhere"
cd "$work/elsewhere"
read -ra exec_line <<<"$(sed -n 's/^Exec=//p' "$entry")"
PATH="$p/bin:$PATH" "${exec_line[@]}" --headless --frames 60 --trace menu.jsonl ||
  fail "${exec_line[*]} --headless --frames 60: exit status $?"
grep -q '"event":"scene","index":0' menu.jsonl || fail "the installed game did not start the main menu"
if grep '"event":"fault"' menu.jsonl; then fail "faults in the first second of the installed game"; fi
for script in menus/play.input level1/play.input; do
  cp "$src/tests/$script" "${script%%/*}.input"
  "$src/tests/run_input.sh" "$p/bin/housebuild" "${script%%/*}.input"
done

# The installed content is the one in use: without level 1 in the prefix,
# level 1 is refused, naming the prefix's own scenes folder.
rm "$data"/scenes/01-*.json
if out=$("$p/bin/housebuild" --headless --frames 1 --scene 1 2>&1); then
  fail "--scene 1 ran without the installed level 1: the game read other content"
fi
grep -qF "no scene with that build index in $data/scenes" <<<"$out" || fail "unexpected error: $out"

# Without its content the installed game stops and says so: it reads neither a
# checkout beside its prefix nor the tree it was built from.
mkdir -p "$p/content"
cp -r "$src/content/art" "$src/content/scenes" "$p/content/"
rm -r "$data"
if out=$("$p/bin/housebuild" --headless --frames 1 2>&1); then
  fail "the installed game ran without its content: it read other content"
fi
[ "$out" = "housebuild: $data: the game's content (art/, scenes/) is not there; the installed game reads only the content installed with it: install the game again (or give --content DIR)" ] ||
  fail "unexpected error without the content: $out"
echo "installed into a temporary prefix, moved it, and played the menu and level 1 from $work/elsewhere"
