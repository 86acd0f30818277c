#!/usr/bin/env bash
# Checks which folders of the tree may include which:
#   layering.sh ROOT [EDGES]
# Every #include of app/, engine/ and game/ under ROOT that goes from one
# folder to another must take an edge of the table EDGES (default:
# tests/layering/edges beside this script): "FROM TO..." a line, `*` standing
# for any one folder name. Prints every include that takes no listed edge
# (file:line:the include, under the edge it would take) and exits 1 when
# there is one.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=${1:?usage: layering.sh ROOT [EDGES]}
edges=${2:-$here/layering/edges}
[ -f "$edges" ] || { echo "layering.sh: no edge table \"$edges\"" >&2; exit 2; }
cd "$root"

# Every include between folders, as file:line:text, checked against the
# table's rows ("FROM TO...", comments and blank lines left out) in awk.
for dir in app engine game; do
  [ -d "$dir" ] || continue
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](engine|game|app)/' "$dir" \
    --include='*.h' --include='*.cpp' || true
done | sort -t: -k1,1 -k2,2n | awk -v table="$edges" '
  function glob(p) { gsub(/[.+?()|^$]/, "\\\\&", p); gsub(/\*/, "[^/]+", p); return "^" p "$" }
  function dir(path) { sub(/\/[^\/]*$/, "", path); return path }
  BEGIN {
    while ((getline row < table) > 0) {
      sub(/#.*/, "", row)
      n = split(row, f, /[ \t]+/)
      if (f[1] == "") continue
      rows++; from[rows] = glob(f[1]); tos[rows] = ""
      for (i = 2; i <= n; i++) if (f[i] != "") tos[rows] = tos[rows] " " glob(f[i])
    }
  }
  {
    file = $0; sub(/:.*/, "", file)
    inc = $0; sub(/^[^"<]*["<]/, "", inc); sub(/[">].*$/, "", inc)
    a = dir(file); b = dir(inc)
    if (a == b) next
    checked++
    ok = 0
    for (r = 1; r <= rows && !ok; r++) {
      if (a !~ from[r]) continue
      m = split(tos[r], t, " ")
      for (k = 1; k <= m; k++) if (b ~ t[k]) { ok = 1; break }
    }
    if (ok) next
    if (!((a, b) in told)) { print a " -> " b " is no edge of " table ":" > "/dev/stderr"; told[a, b] = 1 }
    print "  " $0 > "/dev/stderr"
    bad = 1
  }
  END {
    if (bad) exit 1
    print "layering: " checked " includes between folders, each along an edge of the table"
  }'
