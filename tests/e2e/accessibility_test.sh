#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window as a screen reader sees it: the real program on a private Xvfb
# with a private D-Bus session and the AT-SPI registry, its accessible tree
# read through AT-SPI (pyatspi).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"
READER="$(dirname "${BASH_SOURCE[0]}")/accessible_tree.py"
# Debian's own interpreter, which python3-pyatspi installs into.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import pyatspi' 2>/dev/null || fail "missing python3-pyatspi (scripts/deps.sh test installs it)"
start_accessibility_bus

new_workdir
start_ovalith

tree() { "$PYTHON" "$READER" "$OVALITH_PID" table >"$E2E_ROOT/tree.tsv" || fail "cannot read the accessible tree"; }

# field ROLE NAME COLUMN: one column (3 description, 4 enabled, 5 checked,
# 7 text) of the one object with that role and name.
field() {
  local value count
  count="$(awk -F'\t' -v r="$1" -v n="$2" '$1 == r && $2 == n' "$E2E_ROOT/tree.tsv" | wc -l)"
  [ "$count" -eq 1 ] || fail "expected one $1 named '$2', found $count"
  value="$(awk -F'\t' -v r="$1" -v n="$2" -v c="$3" '$1 == r && $2 == n { print $c }' "$E2E_ROOT/tree.tsv")"
  printf '%s' "$value"
}

expect_field() {
  local got
  got="$(field "$1" "$2" "$3")"
  [ "$got" = "$4" ] || fail "$1 '$2': column $3 is '$got', expected '$4'"
}

# --- Every actionable object named, no name shared within a role.
"$PYTHON" "$READER" "$OVALITH_PID" summary >"$E2E_ROOT/summary.txt" ||
  { cat "$E2E_ROOT/summary.txt" >&2; fail "unnamed or shared names in the accessible tree"; }
cat "$E2E_ROOT/summary.txt"
actionable="$(awk '$1 == "actionable" { print $2 }' "$E2E_ROOT/summary.txt")"
# 36 keys, 4 title keys, 4 radio buttons, the check box and more.
[ "$actionable" -ge 45 ] || fail "only $actionable actionable objects: the window is not all there"

# --- Names that tell look-alike captions apart, and the keyboard key in the description.
tree
for pair in "Digit C|Press C on the keyboard" "Clear|Press Delete on the keyboard" \
  "Multiply|Press T on the keyboard" "Minus|Press M on the keyboard" \
  "Plus|Press P on the keyboard" "Divide|Press Q on the keyboard" \
  "Enter|Press Enter on the keyboard" "Backspace|Press Left arrow on the keyboard" \
  "Digit 7|Press 7 on the keyboard" "Close|" "Minimise|" "Stay on top|" "Hide to tray|"; do
  expect_field "push button" "${pair%%|*}" 3 "${pair#*|}"
done
for name in "Extended view"; do field "check box" "$name" 1 >/dev/null; done
for name in Hexadecimal Decimal Binary Octal; do
  field "push button" "$name" 1 >/dev/null
  field "radio button" "$name" 1 >/dev/null
done
expect_field "radio button" Hexadecimal 5 True
expect_field "radio button" Decimal 5 False
expect_field "check box" "Extended view" 5 False

# --- Switched-off keys report themselves unavailable: + and the bitwise keys
# at the start, available once ENTER has a non-zero X.
expect_field "push button" Plus 4 False
expect_field "push button" And 4 False
expect_field "push button" "Digit 7" 4 True
expect_field "push button" Enter 4 True
click_key 7 ENTER
wait_idle
tree
expect_field "push button" Plus 4 True
expect_field "push button" Multiply 4 True

# --- The entry line's text read through AT-SPI is the shown text; its
# changes are signalled, the tape reads as text.
"$PYTHON" "$READER" "$OVALITH_PID" events 4 >"$E2E_ROOT/events.txt" &
listener=$!
for ((i = 0; i < 100; i++)); do grep -q listening "$E2E_ROOT/events.txt" 2>/dev/null && break; sleep 0.1; done
click_key 5 PLUS
wait "$listener" || fail "the event reader failed"
grep -q $'^text\tEntry line\t0Cx$' "$E2E_ROOT/events.txt" ||
  { cat "$E2E_ROOT/events.txt" >&2; fail "no text change of the entry line with its new text 0Cx"; }
tree
expect_field text "Entry line" 7 "0Cx"
expect_field text "Companion line" 7 "12"
tape="$(field text Tape 7)"
case "$tape" in
*"+ 05"*"0C"*) ;;
*) fail "the tape reads '$tape' through AT-SPI, without the sum" ;;
esac
note "entry line 0Cx, companion 12, tape '$tape'"

close_with_button
echo "accessibility: ok"
