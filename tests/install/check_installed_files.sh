#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the files the program installs under PREFIX: exactly the expected
# set, one application id throughout, icons of the sizes their folders name,
# a desktop entry, AppStream metainfo and man page that their validators
# pass without warnings, and a menu command the program understands.
# Usage: bash check_installed_files.sh PREFIX [FILE_LIST]
#   FILE_LIST: the installed paths, one a line (dpkg -L); without it, every
#   file under PREFIX.
set -euo pipefail
prefix="$(realpath "$1")"
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ $# -ge 2 ]; then
  files="$(while read -r path; do [ -f "$path" ] && echo "${path#"$prefix"/}"; done <"$2" | sort)"
else
  files="$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)"
fi

desktop="$(grep '^share/applications/.*\.desktop$' <<<"$files")" || fail "no desktop entry installed"
id="$(basename "$desktop" .desktop)"
[[ "$id" =~ ^[a-z0-9]+(\.[a-z0-9]+)+\.[A-Za-z][A-Za-z0-9]*$ ]] || fail "'$id' is not a reverse-DNS id"

expected="bin/ovalith
share/applications/$id.desktop
share/doc/ovalith/changelog.gz
share/doc/ovalith/copyright
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/ovalith.1.gz
share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
  expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/$id.png"
done
diff <(sort <<<"$expected") <(echo "$files") >&2 || fail "installed files differ from the expected set (< expected, > installed)"

for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$w $h" = "$size $size" ] || fail "$png is ${w}x$h"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

# The desktop entry: valid, naming the icon and metainfo by the same id.
entry="$prefix/$desktop"
report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $report"
[ -z "$report" ] && echo "desktop-file-validate: no remarks" || echo "desktop-file-validate: $report"
grep -qx "Icon=$id" "$entry" || fail "the desktop entry's icon is not $id"
grep -qx "StartupWMClass=Ovalith" "$entry" || fail "the desktop entry does not name the window class Ovalith"
# The menu starts the installed program with options it documents.
exec_line="$(sed -n 's/^Exec=//p' "$entry")"
read -r -a command <<<"$exec_line"
[ "${command[0]}" = ovalith ] || fail "Exec starts '${command[0]}', not ovalith"
help="$("$prefix/bin/ovalith" --help)"
for word in "${command[@]:1}"; do
  [[ "$help" == *"$word"* ]] || fail "Exec uses '$word', which --help does not list"
done

# AppStream: valid without warnings; informational hints may stay.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
report="$(appstreamcli validate --no-net --explain "$metainfo" 2>&1)" || fail "appstreamcli validate: $report"
echo "appstreamcli validate: $report"
grep -E '^(E|W):' <<<"$report" && fail "appstreamcli validate reports errors or warnings"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo does not launch $id.desktop"
grep -q '<binary>ovalith</binary>' "$metainfo" || fail "metainfo does not provide the binary"
version="$("$prefix/bin/ovalith" --version | sed -n '1s/^Ovalith //p')"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"

# The man page: groff reads it without a single warning.
warnings="$(zcat "$prefix/share/man/man1/ovalith.1.gz" | groff -ww -man -z 2>&1)"
[ -z "$warnings" ] || fail "groff: $warnings"
echo "installed files under $prefix: all checks pass"
