#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard map through the real X input path: keys typed with xdotool into
# the real window, closed with its close box, the tape and registers it leaves
# checked byte for byte.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# hold KEY SECONDS: keeps a key down long enough for the server's auto-repeat.
hold() {
  press # focuses the window
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep "$E2E_STEP_DELAY"
}

# --- Modifiers, the keypad, auto-repeat, Delete and C, in hexadecimal.
new_workdir
start_ovalith
# + is off at the start: 7 then P leaves the 7 alone.
press 7 p Return
# Shift, Ctrl and Caps Lock do not change the letter.
press shift+a ctrl+a Caps_Lock a Caps_Lock Return
# The keypad's 5 does nothing, with Num Lock off (KP_Begin) or on (KP_5);
# Shift+5 is still the main row's 5.
press KP_5 Num_Lock KP_5 KP_Add Num_Lock shift+5
# Held for a second: the server repeats the key, the map acts once.
hold 7 1.2
# Return and P: 57 + 57.
press Return p
# Delete presses the clear key C, the letter C the digit key C.
press Delete c Return
close_with_button

expect_file_bytes "$WORK/tape.hxx" '\xBB 07 \r
\xBB 0AAA \r
\xBB 57 \r
+ 57 \r
AE \r
C\xBB 00 \r
\xBB 0C \r
'

# --- Store and recall keyed on the keyboard, in hexadecimal.
new_workdir
start_ovalith
press 1 2
click_key STO
# Backspace is off while the store waits: Left does nothing, 3 picks M3.
press Left 3
# Enter with a recall waiting still runs ENTER, silently: P then adds 12 to 12.
click_key RCL
press Return p
press Delete 2 Return 4 t
close_with_button

expect_file_bytes "$WORK/tape.hxx" '+ 12 \r
24 \r
C\xBB 00 \r
\xBB 02 \r
\xD7 04 \r
08 \r
'
expect_file_bytes "$WORK/memory.hxx" "$(register_lines 3 18.00)"

# --- A calculation in each radix, typed; the radix switched with its key.
new_workdir
start_ovalith
press c Return 4 q
click_key DEC
press 1 2 Return 3 t
click_key BIN
press 1 0 1 Return 1 1 p
click_key OCT
press 7 Return 1 p 2 m
close_with_button

expect_file_bytes "$WORK/tape.hxx" '\xBB 0C \r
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
'
echo "PASS keyboard_test"
