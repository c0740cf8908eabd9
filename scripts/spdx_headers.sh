#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts an SPDX-License-Identifier line near the top of every source file and
# script that lacks one: GPL-3.0-or-later, but CC0-1.0 for the AppStream
# metainfo (its metadata_license). Pictures, icons, the fuzzing corpus and
# files with no room for a comment (JSON, debian/changelog, debian/control,
# debian/copyright, COPYING, Markdown) are left alone. Run again, it changes
# nothing.
#   bash scripts/spdx_headers.sh
set -euo pipefail
cd "$(dirname "$0")/.."
id="SPDX-License-Identifier:"
gpl="$id GPL-3.0-or-later"

# add FILE LINE: LINE at the top of FILE, under a #! line or an XML prologue
# or document type.
add() {
  local file=$1 line=$2
  grep -q "$id" "$file" && return 0
  local head_lines=0
  case "$(head -n 1 "$file")" in
    '#!'*) head_lines=1 ;;
    '<?xml'* | '<!DOCTYPE'*) head_lines=1 ;;
  esac
  { head -n "$head_lines" "$file"; printf '%s\n' "$line"; tail -n +"$((head_lines + 1))" "$file"; } >"$file.spdx"
  chmod --reference="$file" "$file.spdx"
  mv "$file.spdx" "$file"
  echo "$file"
}

while IFS= read -r -d '' file; do
  case "$file" in
    *.cpp | *.h) add "$file" "// $gpl" ;;
    *.sh | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/run | debian/rules | .clang-format | \
      tests/fuzz/coverage_ignore.txt | *.desktop.in)
      add "$file" "# $gpl" ;;
    *.1.in) add "$file" ".\\\" $gpl" ;;
    *.metainfo.xml.in) add "$file" "<!-- $id CC0-1.0 -->" ;;
    *.qrc) add "$file" "<!-- $gpl -->" ;;
  esac
done < <(find . -path ./.git -prune -o -path './build*' -prune -o -path ./tests/fuzz/corpus -prune -o \
  -path ./debian/ovalith -prune -o -path ./debian/.debhelper -prune -o -type f -print0 | sed -z 's|^\./||')
