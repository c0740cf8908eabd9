#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The calls read one way, as the includes do: no built object calls or uses a
# function or variable defined in a folder above its own, so the folders form
# no call cycle. Reads the libraries' objects with nm and prints which folder
# uses which. Usage: call_directions.sh <object list> <folder>... (lowest
# first), the list naming one object file a line (CMake writes it from the
# libraries' objects, so a stale object of a moved source is not read).
set -euo pipefail
object_list=$1
shift
layers=("$@")

# Each library's objects belong to the folder of their source; what a library
# generates (moc, compiled-in resources) belongs to the library's own folder.
declare -A library_folder=([ovalith_engine]=core [ovalith_persistence]=persistence [ovalith_saving]=saving [ovalith_ui]=ui [ovalith]=app)

symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT
while IFS= read -r object; do
  [[ -n $object ]] || continue
  [[ $object =~ /CMakeFiles/([a-z_]+)\.dir/(.*)$ ]] || { echo "not an object of a library: $object"; exit 1; }
  library=${BASH_REMATCH[1]}
  relative=${BASH_REMATCH[2]}
  folder=${relative%%/*}
  [[ $folder == *_autogen || $folder == "$relative" ]] && folder=${library_folder[$library]}
  nm -P "$object" | awk -v folder="$folder" -v object="$relative" '{ print folder, $2, $1, object }'
done <"$object_list" >"$symbols"

awk -v layers="${layers[*]}" '
  BEGIN { n = split(layers, order, " "); for (i = 1; i <= n; ++i) rank[order[i]] = i }
  # Strong definitions only: an inline function or template is defined (weak)
  # in every object that uses it.
  $2 ~ /^[TDBRGS]$/ { defined[$3] = $1; seen[$1] = 1 }
  $2 == "U" { uses[++count] = $0 }
  END {
    faults = ""
    for (f in seen) if (!(f in rank)) faults = faults "\n  objects of " f "/, which has no place among: " layers
    for (i = 1; i <= n; ++i) if (!(order[i] in seen)) faults = faults "\n  no objects of " order[i] "/ (not built?)"
    for (i = 1; i <= count; ++i) {
      split(uses[i], u, " ")
      to = defined[u[3]]
      if (to == "" || to == u[1]) continue
      edges[u[1] " -> " to]++
      if (rank[to] > rank[u[1]] && !((u[1] " " to) in told)) {
        told[u[1] " " to] = 1
        faults = faults "\n  " u[1] "/ uses " to "/, above it: " u[3] " (" u[4] ")"
      }
    }
    for (e in edges) print "  " e ": " edges[e] " symbols"
    if (faults != "") { print "uses against the direction of the layers:" faults; exit 1 }
    print "every use follows the layers: " layers
  }' "$symbols"
