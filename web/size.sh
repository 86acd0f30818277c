#!/usr/bin/env bash
# What the page transfers, compressed as a web server sends it (gzip -9):
#   web/size.sh build-web
# The last lines are the README's figures (tools/figures/check.sh): the
# whole page, its content (housebuild.data and its loader) and the game
# (housebuild.js and housebuild.wasm), in MB.
set -euo pipefail
dir=${1:-build-web}
for f in index.html page.css page.js icon.svg housebuild.js housebuild.wasm housebuild-data.js housebuild.data; do
  [ -f "$dir/$f" ] || { echo "web/size.sh: $dir/$f is missing (make web builds it)" >&2; exit 1; }
  echo "$f $(stat -c %s "$dir/$f") $(gzip -9c "$dir/$f" | wc -c)"
done | awk -v dir="$dir" '
  { printf "  %-20s %9.1f kB, %8.1f kB compressed\n", $1, $2 / 1e3, $3 / 1e3; total += $3 }
  $1 ~ /^housebuild(-data\.js|\.data)$/ { content += $3 }
  $1 ~ /^housebuild\.(js|wasm)$/ { game += $3 }
  END {
    printf "%s: the page transfers %.2f MB compressed (gzip)\n", dir, total / 1e6
    printf "figure page-total %.2f MB\nfigure page-content %.2f MB\nfigure page-game %.2f MB\n", total / 1e6, content / 1e6, game / 1e6
  }'
