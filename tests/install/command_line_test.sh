#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's command line: --help and --version print to stdout and exit 0
# without a window (1 when they cannot write it); an option it does not know
# is an error (exit 2), while Qt's own pass to Qt; without a usable display
# the program says so in one line on stderr, the toolkit's own reason under
# it, and exits 1; nothing of this leaves a file behind.
# Usage: bash command_line_test.sh PATH_TO_OVALITH
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../x_server.sh"
bin="$(realpath "$1")"
root="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-cli.XXXXXX")"
trap 'rm -rf "$root"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# run_program [VAR=VALUE...] -- [ARG...]: the program in an empty folder with
# an empty home and only the given environment; sets RC, OUT and ERR.
run_program() {
  local vars=()
  while [ "$1" != "--" ]; do vars+=("$1"); shift; done
  shift
  rm -rf "$root/work" "$root/home"
  mkdir -p "$root/work" "$root/home"
  RC=0
  (cd "$root/work" && exec env -i PATH=/usr/bin:/bin HOME="$root/home" LANG=C.UTF-8 "${vars[@]}" "$bin" "$@") \
    >"$root/out" 2>"$root/err" || RC=$?
  OUT="$(cat "$root/out")"
  ERR="$(cat "$root/err")"
  local left
  left="$(find "$root/work" "$root/home" -mindepth 1)"
  [ -z "$left" ] || fail "'$*' left files behind: $left"
}

expect() {  # expect WHAT RC OUT_PATTERN ERR_PATTERN (extended regular expressions on the whole text)
  local what=$1
  [ "$RC" = "$2" ] || fail "$what: exit status $RC, expected $2 (stderr: $ERR)"
  [[ "$OUT" =~ ^$3$ ]] || fail "$what: stdout is '$OUT'"
  [[ "$ERR" =~ ^$4$ ]] || fail "$what: stderr is '$ERR'"
}

# A display number without a server; :99 unless someone runs one there.
free=99
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# Help: usage, the three options, nothing on stderr. Qt's own options, with
# their values, are left to Qt.
for args in "--help" "-h" "-platform offscreen --help" "-style=fusion -reverse -h" "-title --x=1 -h"; do
  # shellcheck disable=SC2086
  run_program DISPLAY=":$free" -- $args
  expect "$args" 0 'Usage: ovalith \[options\].*' ''
  for option in "-h, --help" "-v, --version" "--user-folder"; do
    [[ "$OUT" == *"$option"* ]] || fail "$args: help does not list $option"
  done
  [[ "$OUT" != *"-platform"*"<value>"* ]] || fail "$args: help lists Qt's own options"
done

# Version: name and version, then the copyright and the licence (GNU style).
for args in "--version" "-v" "-display :5 --name calc --version"; do
  # shellcheck disable=SC2086
  run_program DISPLAY=":$free" -- $args
  expect "$args" 0 'Ovalith [0-9]+(\.[0-9]+)+
Copyright \(C\) 20[0-9]{2} The Ovalith developers
License GPLv3\+: GNU GPL version 3 or later <https://gnu\.org/licenses/gpl\.html>\.
This is free software: you are free to change and redistribute it\.
There is NO WARRANTY, to the extent permitted by law\.' ''
done

# What the program does not understand: one line naming the argument as it
# was typed and a hint to --help on stderr, exit status 2, no window.
hint="
Try 'ovalith --help' for more information\\."
while IFS='|' read -r args message; do
  # shellcheck disable=SC2086
  run_program DISPLAY=":$free" -- $args
  expect "$args" 2 '' "ovalith: $message$hint"
done <<'CASES'
--verison|unknown option '--verison'
--bogus|unknown option '--bogus'
-hv|unknown option '-hv'
--help --bogus=1|unknown option '--bogus=1'
-platform offscreen -x --version|unknown option '-x'
--user-folder=here|unexpected value after '--user-folder'
-platform|missing value after '-platform'
--platform=offscreen --version|unknown option '--platform=offscreen' \(Qt takes its value as the next argument\)
CASES

# --help and --version on a full device: the text cannot be written, and
# the program says so and fails.
for option in --help --version; do
  RC=0
  (cd "$root" && exec env -i PATH=/usr/bin:/bin HOME="$root" LANG=C.UTF-8 "$bin" "$option") \
    >/dev/full 2>"$root/err" || RC=$?
  [ "$RC" = 1 ] || fail "$option to /dev/full: exit status $RC, expected 1"
  [ "$(cat "$root/err")" = "ovalith: write error: No space left on device" ] ||
    fail "$option to /dev/full: stderr is '$(cat "$root/err")'"
done

# No usable display: one line naming where the program looked, under it the
# toolkit's reason (the failed connection, then its fatal message), exit
# status 1. Qt's own -reverse must not read as the bundle -r -e -v... of
# short options.
line='ovalith: cannot open the window: no usable display'
fatal='
[^
]*no Qt platform plugin could be initialized.*'
x11_reason() { echo "
qt\.qpa\.xcb: could not connect to display $1
.*$fatal"; }
run_program DISPLAY=":$free" --
expect "DISPLAY=:$free" 1 '' "$line \(DISPLAY=:$free\)$(x11_reason ":$free")"
run_program DISPLAY=":$free" -- -reverse -style fusion -name calc
expect "-reverse -style fusion -name calc" 1 '' "$line \(DISPLAY=:$free\)$(x11_reason ":$free")"
run_program --
expect "no DISPLAY" 1 '' "$line \(DISPLAY is not set\)$(x11_reason '')"
run_program QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=ovalith-none XDG_RUNTIME_DIR="$root" --
expect "wayland without a compositor" 1 '' \
  "$line \(QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=ovalith-none\)
Failed to create wl_display.*$fatal"

# A server that refuses the program (it holds no key to the server's
# authority): the server's own reason, which the X library writes to stderr
# itself, stands under the plain line, not above it.
xauth -q -f "$root/authority" add :0 . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')" 2>/dev/null
trap 'x_server_stop; rm -rf "$root"' EXIT
x_server_start "$root" -auth "$root/authority" || fail "Xvfb did not start"
locked=$DISPLAY
run_program DISPLAY="$locked" --
expect "a server that refuses" 1 '' "$line \(DISPLAY=$locked\)
Authorization required[^
]*$(x11_reason "$locked")"

# --user-folder never makes a folder from a relative path (here it would
# land in the current folder); the program says so and goes on.
run_program DISPLAY=":$free" XDG_DATA_HOME=relative -- --user-folder
expect "--user-folder with a relative data folder" 1 '' \
  "ovalith: cannot use the per-user data folder; staying in the current folder
$line \(DISPLAY=:$free\)$(x11_reason ":$free")"
# Stderr a pipe whose reader has gone: the messages are lost, but the
# program ends as it would, not by SIGPIPE.
rm -rf "${root:?}/work" "${root:?}/home"
mkdir -p "$root/work" "$root/home"
RC="$(cd "$root/work" && python3 -c '
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
print(subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=w).returncode)' \
  env -i PATH=/usr/bin:/bin HOME="$root/home" LANG=C.UTF-8 DISPLAY=":$free" "$bin")"
[ "$RC" = 1 ] || fail "stderr a broken pipe: exit status $RC, expected 1"

echo "command line: all cases pass"
