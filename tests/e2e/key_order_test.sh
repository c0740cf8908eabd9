#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keys act in the order typed however they back up: typed while the program
# is stopped (as on a busy machine), and ten thousand typed at full speed.
# The tape must hold exactly what the same keys give one at a time.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# --- Typed at 100 ms a key while the program stands still for 0.3 s.
new_workdir
start_ovalith
press # focuses the window
kill -STOP "$OVALITH_PID"
xdotool key --delay 100 2 Return 5 p
sleep 0.3
kill -CONT "$OVALITH_PID"
wait_until_quiet
close_with_button
expect_file_bytes "$WORK/tape.hxx" '\xBB 02 \r\n+ 05 \r\n07 \r\n'

# --- 10,000 keys with no delay: "1 2 Enter 3 P" gives the same three lines
# each time (12 is pushed, 3 added: 15).
new_workdir
start_ovalith
press
rounds=2000
keys=()
for ((i = 0; i < rounds; i++)); do keys+=(1 2 Return 3 p); done
xdotool key --delay 0 "${keys[@]}"
# The close box only once the keys are through: each key moves the pointer.
wait_until_quiet
close_with_button
expected="$E2E_ROOT/expected_tape"
for ((i = 0; i < rounds; i++)); do printf '\xBB 12 \r\n+ 03 \r\n15 \r\n'; done >"$expected"
if ! cmp -s "$WORK/tape.hxx" "$expected"; then
  right=$(tr -d '\r' <"$WORK/tape.hxx" | paste - - - | grep -c $'^\xBB 12 \t+ 03 \t15 $' || true)
  fail "the tape of $rounds rounds differs: $right right rounds of $(($(wc -l <"$WORK/tape.hxx") / 3))"
fi
# --- Typed at once after the window shows, while a saved tape of a million
# lines is still being read.
new_workdir
/usr/bin/python3 -c "import sys; sys.stdout.buffer.write(b'\xbb 05 \r\n' * 1000000)" >"$WORK/tape.hxx"
E2E_WINDOW_SETTLE=0 start_ovalith
xdotool windowfocus "$OVALITH_WIN"
xdotool key --delay 20 1 Return 4 2 5 3 Return
wait_until_quiet
close_with_button
tail -c 16 "$WORK/tape.hxx" >"$E2E_ROOT/tape_end"
expect_file_bytes "$E2E_ROOT/tape_end" '\xBB 01 \r\n\xBB 4253 \r\n'
echo "PASS key_order_test"
