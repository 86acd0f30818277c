#!/usr/bin/env bash
# Checks which parts of the tree may include which:
#   layering.sh ROOT
# - engine/core includes nothing from the other engine folders: the world
#   knows its systems only through the System interface;
# - the engine includes nothing of the game or the executable.
# Prints every include that breaks a rule (file:line: the include) and
# exits 1 when there is one.
set -euo pipefail
root=${1:?usage: layering.sh ROOT}
cd "$root"
includes() {  # includes() DIR: every project include under DIR, as file:line:text
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<](engine|game|app)/' "$1" \
    --include='*.h' --include='*.cpp' || true
}
bad=0
report() {  # report RULE LINES
  if [ -n "$2" ]; then
    echo "$1:" >&2
    echo "$2" | sed 's/^/  /' >&2
    bad=1
  fi
}
report "engine/core includes from another engine folder (only engine/core/ may be included there)" \
  "$(includes engine/core | grep -vE '["<]engine/core/' || true)"
report "the engine includes the game or the executable" \
  "$(includes engine | grep -E '["<](game|app)/' || true)"
[ "$bad" = 0 ] && echo "layering: engine/core includes only engine/core; the engine includes no game or app code"
exit "$bad"
