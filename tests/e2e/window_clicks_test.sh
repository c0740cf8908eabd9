#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real window under X: calculations keyed with the mouse in every radix,
# closed with its close box, and the four files it leaves checked byte for byte.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# --- First run in a fresh folder: 5 ENTER 3 + in hexadecimal.
new_workdir
start_ovalith
expect_window_size 300 385
click_key 5 ENTER 3 +
close_with_button

expect_file_bytes "$WORK/tape.hxx" '\xBB 05 \r\n+ 03 \r\n08 \r\n'
expect_file_bytes "$WORK/memory.hxx" "$(register_lines)"
expect_file_bytes "$WORK/parm.hxx" '\x00\x00\x00\x00\x00\x00\x00\x80\x00\x40'
# Keys in the order a new file gets them; the window stood where X put it.
expect_file_bytes "$WORK/Ovalith.ini" "[AForm1]\r
Top=$WIN_Y\r
Left=$WIN_X\r
Width=300\r
Height=385\r
RadioButton1.Checked=TRUE\r
RadioButton2.Checked=FALSE\r
RadioButton3.Checked=FALSE\r
RadioButton4.Checked=FALSE\r
EditX.Text=08x\r
umEdit1.Text=8\r
CheckBox1.Checked=FALSE\r
Clear1.Checked=FALSE\r
Font81.Checked=TRUE\r
Font101.Checked=FALSE\r
Font121.Checked=FALSE\r
Bold1.Checked=FALSE\r
Symbol1.Checked=FALSE\r
Clear2.Checked=FALSE\r
Right1.Checked=TRUE\r
Center1.Checked=FALSE\r
Left1.Checked=FALSE\r
"
[ -z "$(ls -A "$E2E_ROOT/home/.local/share")" ] ||
  fail "the per-user folder got files although the program folder is writable"

# --- Second run in a fresh folder: every digit key, then one calculation in
# each radix. The tape shows what each key did.
new_workdir
start_ovalith

# The sixteen digit keys in hexadecimal (at most eight digits a number).
click_key 1 2 3 4 5 6 7 ENTER
click_key 8 9 A B C D E ENTER
click_key F 0 ENTER
# Hexadecimal division: 0C ÷ 04.
click_key C ENTER 4 ÷
# Decimal with two places: 12 × 3.
click_key DEC 1 2 ENTER 3 ×
# Binary: 101 + 11.
click_key BIN 1 0 1 ENTER 1 1 +
# Octal: 7 + 1 carries into a second digit, then 10 - 2.
click_key OCT 7 ENTER 1 + 2 -
# With "Symbol" checked the suffix stays on the tape: an octal Clear.
open_menu_on TAPE
menu_choose 5 6
click_key CLR
# A drag on the title bar moves the window by the drag, with a window
# manager or without one.
window_geometry
dragged="$((WIN_X + 60)),$((WIN_Y + 40))"
drag_from 100 15 60 40
window_geometry
[ "$WIN_X,$WIN_Y" = "$dragged" ] || fail "the drag left the window at $WIN_X,$WIN_Y, expected $dragged"
close_with_button

expect_file_bytes "$WORK/tape.hxx" '\xBB 0123 4567 \r
\xBB 089A BCDE \r
\xBB F0 \r
\xBB 0C \r
\xF7 04 \r
03 \r
\xBB 12.00 \r
\xD7 3.00 \r
36.00 \r
\xBB 0000 0101 \r
+ 0000 0011 \r
0000 1000 \r
\xBB 07 \r
+ 01 \r
10 \r
- 02 \r
06 \r
C\xBB 00\xF8 \r
'
expect_file_line "$WORK/Ovalith.ini" "RadioButton4.Checked=TRUE"
expect_file_line "$WORK/Ovalith.ini" "Left=$WIN_X"
expect_file_line "$WORK/Ovalith.ini" "Symbol1.Checked=TRUE"
echo "PASS window_clicks_test"
