#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two runs from one folder: what the first run set with the mouse (radix,
# decimal places, a register, menu marks, the extended view) is in the files
# at its close and in force in the second run.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# As escapes for expect_file_bytes.
ini_after_first_run() {
  printf '%s\\r\\n' "[AForm1]" "Top=$1" "Left=$2" "Width=300" "Height=610" \
    "RadioButton1.Checked=FALSE" "RadioButton2.Checked=TRUE" \
    "RadioButton3.Checked=FALSE" "RadioButton4.Checked=FALSE" \
    "EditX.Text=12.500" "CheckBox1.Checked=TRUE" "Clear1.Checked=FALSE" \
    "Font81.Checked=FALSE" "Font101.Checked=FALSE" "Font121.Checked=TRUE" \
    "Bold1.Checked=FALSE" "Symbol1.Checked=TRUE" "Clear2.Checked=FALSE" \
    "Right1.Checked=FALSE" "Center1.Checked=TRUE" "Left1.Checked=FALSE"
}

# --- First run: decimal through its radio button, three places, 12.5 into
# M5, one ENTER, Symbol and Font 12, centred entry line, extended view.
new_workdir
start_ovalith
click_key RADIO_DEC SPIN_UP
click_key 1 2 . 5 STO 5 ENTER
open_menu_on TAPE
menu_choose 5 6   # Symbol
open_menu_on TAPE
menu_choose 3 6   # Font 12
open_menu_on EDITX
menu_choose 1 3   # Center
click_key CHECKBOX
wait_idle
expect_window_size 300 610
first_x=$WIN_X first_y=$WIN_Y
close_with_button

expect_file_bytes "$WORK/tape.hxx" '\xBB 12.500 \r\n'
expect_file_bytes "$WORK/memory.hxx" "$(register_lines 5 12.500)"
expect_file_bytes "$WORK/parm.hxx" '\x00\x00\x00\x00\x00\x00\x00\xC0\x00\x40'
# The companion line was empty at the close, so it has no key.
expect_file_bytes "$WORK/Ovalith.ini" "$(ini_after_first_run "$first_y" "$first_x")"

# --- Second run from the same folder.
start_ovalith
# The extended view is not carried over.
expect_window_size 300 385
[ "$WIN_X,$WIN_Y" = "$first_x,$first_y" ] ||
  fail "window at $WIN_X,$WIN_Y, first run closed at $first_x,$first_y"
# X starts at 0: shown with the three restored places.
click_key ENTER
# M5 comes back from the register list.
click_key RCL 5 ENTER
# "Symbol" is still checked: in hexadecimal the suffix and the fraction mark
# stay on the tape line (12.5 shows as "Dx,").
click_key HEX ENTER
close_with_button

expect_file_bytes "$WORK/tape.hxx" '\xBB 12.500 \r
\xBB 0.000 \r
\xBB 12.500 \r
\xBB Dx, \r
'
expect_file_bytes "$WORK/memory.hxx" "$(register_lines 5 12.500)"
expect_file_bytes "$WORK/parm.hxx" '\x00\x00\x00\x00\x00\x00\x00\xC0\x00\x40'
for line in RadioButton1.Checked=TRUE RadioButton2.Checked=FALSE Height=385 \
  CheckBox1.Checked=FALSE Font121.Checked=TRUE Symbol1.Checked=TRUE Center1.Checked=TRUE; do
  expect_file_line "$WORK/Ovalith.ini" "$line"
done
echo "PASS restart_test"
