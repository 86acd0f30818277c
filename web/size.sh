#!/usr/bin/env bash
# What the page transfers, every file of its folder compressed as the server
# sends it to a browser that takes gzip (web/serve.mjs; PNGs as they are):
#   web/size.sh build-web/page
# The last lines are the README's figures (tools/figures/check.sh): the
# whole page, its content (housebuild.data and its loader) and the game
# (housebuild.js and housebuild.wasm), in MB.
set -euo pipefail
dir=${1:-build-web/page}
[ -f "$dir/index.html" ] || { echo "web/size.sh: $dir/index.html is missing (make web builds the page)" >&2; exit 1; }
for f in "$dir"/*; do
  name=${f##*/}
  case $name in
    *.png) sent=$(stat -c %s "$f") ;;
    *) sent=$(gzip -9c "$f" | wc -c) ;;
  esac
  echo "$name $(stat -c %s "$f") $sent"
done | sort -k3,3nr | awk -v dir="$dir" '
  { printf "  %-22s %9.1f kB, %8.1f kB sent\n", $1, $2 / 1e3, $3 / 1e3; total += $3 }
  $1 ~ /^housebuild(-data\.js|\.data)$/ { content += $3 }
  $1 ~ /^housebuild\.(js|wasm)$/ { game += $3 }
  END {
    printf "%s: the page transfers %.2f MB compressed (gzip)\n", dir, total / 1e6
    printf "figure page-total %.2f MB\nfigure page-content %.2f MB\nfigure page-game %.2f MB\n", total / 1e6, content / 1e6, game / 1e6
  }'
