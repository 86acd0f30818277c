#!/usr/bin/env bash
# The README's figures against the commands that measure them.
#
# A command that measures a figure prints it as one line
#     figure NAME VALUE UNIT          (figure package-deb 0.90 MB)
# and the README quotes it with a mark just before the number, which a
# reader of the rendered page does not see:
#     The package is <!--figure package-deb ±5%-->0.90 MB ...
# ±N% is how far apart the two may be, of the measured value.
#
#   check.sh README FIGURES... [--require PREFIX]...
#       Compares every marked figure that one of the FIGURES files (or the
#       output of a command, as <(command)) measures; with --require, every
#       mark whose NAME starts with PREFIX must be measured there.
#   check.sh --marks README
#       Checks that every mark is well formed and names a figure of a known
#       command (the table below), without measuring anything.
set -euo pipefail

# Which command measures the figures of each prefix.
commands() {
  cat <<'TABLE'
package- make package (dist/check_package.sh)
page- make web (web/size.sh)
journey- make test (tools/figures/game_times.sh)
autoplay- make test (tools/figures/game_times.sh)
bench- make bench
TABLE
}

fail() { echo "figures: $*" >&2; exit 1; }

# The marks of a README, one a line: LINE NAME TOLERANCE VALUE UNIT; a mark
# that does not parse is a line "LINE bad TEXT". A mark written as code
# (`<!--figure …`, as the README shows one) is no mark.
marks() {
  awk '
    {
      rest = $0
      before = ""
      while ((at = index(rest, "<!--figure")) > 0) {
        before = at > 1 ? substr(rest, at - 1, 1) : substr(before, length(before))
        rest = substr(rest, at)
        if (before == "`") {
          rest = substr(rest, 11)
          before = "x"
          continue
        }
        if (match(rest, /^<!--figure [a-z0-9-]+ ±[0-9.]+%-->[0-9][0-9.]* ?[A-Za-z%]+/)) {
          mark = substr(rest, 1, RLENGTH)
          split(mark, part, "-->")
          split(part[1], head, " ")
          value = part[2]
          unit = value
          sub(/^[0-9][0-9.]* ?/, "", unit)
          sub(/ ?[A-Za-z%]+$/, "", value)
          tol = head[3]
          gsub(/[±%]/, "", tol)
          print NR, head[2], tol, value, unit
          rest = substr(rest, RLENGTH + 1)
        } else {
          print NR, "bad", substr(rest, 1, 60)
          rest = substr(rest, 11)
        }
        before = "x"
      }
    }' "$1"
}

if [ "${1:-}" = --marks ]; then
  readme=${2:?usage: check.sh --marks README}
  known=$(commands | awk '{ print $1 }')
  count=0
  while read -r line name tol value unit; do
    [ "$name" != bad ] || fail "$readme:$line: a figure mark that does not read as <!--figure NAME ±N%-->VALUE UNIT: $tol $value $unit"
    prefix=$(grep -o '^[a-z]*-' <<<"$name" || true)
    grep -qx -- "$prefix" <<<"$known" ||
      fail "$readme:$line: figure $name: no known command measures figures named $prefix… (tools/figures/check.sh lists them)"
    count=$((count + 1))
  done < <(marks "$readme")
  echo "figures: $count marked figures in $readme, each named after the command that measures it"
  exit 0
fi

readme=${1:?usage: check.sh README FIGURES... [--require PREFIX]...}
shift
require=()
measured=$(mktemp)
trap 'rm -f "$measured"' EXIT
while [ $# -gt 0 ]; do
  case "$1" in
    --require) require+=("${2:?--require needs a PREFIX}"); shift 2 ;;
    *) grep -h '^figure ' "$1" >>"$measured" || true; shift ;;
  esac
done
checked=0 failed=0
while read -r line name tol value unit; do
  [ "$name" != bad ] || fail "$readme:$line: a figure mark that does not read as <!--figure NAME ±N%-->VALUE UNIT"
  got=$(awk -v n="$name" '$1 == "figure" && $2 == n { print $3, $4 }' "$measured" | tail -n 1)
  if [ -z "$got" ]; then
    for prefix in "${require[@]}"; do
      if [[ $name == "$prefix"* ]]; then
        echo "figures: $readme:$line: figure $name is quoted, but nothing measured it here" >&2
        failed=$((failed + 1))
      fi
    done
    continue
  fi
  read -r mvalue munit <<<"$got"
  by=$(commands | awk -v n="$name" 'index(n, $1) == 1 { $1 = ""; sub(/^ /, ""); print; exit }')
  if [ "$munit" != "$unit" ] ||
     ! awk -v r="$value" -v m="$mvalue" -v t="$tol" 'BEGIN { d = r - m; if (d < 0) d = -d; exit !(d <= t / 100 * (m < 0 ? -m : m)) }'; then
    echo "figures: $readme:$line: $name is quoted as $value $unit, but ${by:-its command} measured $mvalue $munit (more than ±$tol% apart): write $mvalue $munit" >&2
    failed=$((failed + 1))
  fi
  checked=$((checked + 1))
done < <(marks "$readme")
[ "$failed" = 0 ] || exit 1
echo "figures: $checked figures of $readme agree with what was measured${require[*]:+ (every ${require[*]}… figure)}"
