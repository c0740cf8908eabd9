#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --user-folder, as the menu entry starts the program: parm.hxx, kept in the
# current folder, goes under the per-user data folder instead of the folder
# the program was started from; the other files stay beside the program.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

new_workdir
start_ovalith --user-folder
click_key 5 ENTER 3 +
close_with_button

user="$E2E_ROOT/home/.local/share/Ovalith"
parm="$(find "$user" -name parm.hxx 2>/dev/null)"
[ -n "$parm" ] || fail "no parm.hxx under $user"
expect_file_bytes "$parm" '\x00\x00\x00\x00\x00\x00\x00\x80\x00\x40'
[ ! -e "$WORK/parm.hxx" ] || fail "parm.hxx landed in the folder the program was started from"
expect_file_bytes "$WORK/tape.hxx" '\xBB 05 \r\n+ 03 \r\n08 \r\n'

# Later runs read the decimal places from there: three places set in one run
# show in the next run's entry line (saved as EditX.Text) as "0.000".
start_ovalith --user-folder
click_key RADIO_DEC SPIN_UP
close_with_button
expect_file_bytes "$parm" '\x00\x00\x00\x00\x00\x00\x00\xC0\x00\x40'
start_ovalith --user-folder
close_with_button
expect_file_line "$WORK/Ovalith.ini" "EditX.Text=0.000"
[ ! -e "$WORK/parm.hxx" ] || fail "parm.hxx landed in the folder the program was started from"
echo "user folder: pass"
