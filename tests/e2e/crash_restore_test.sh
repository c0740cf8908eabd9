#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing is lost since the last key, whatever ends the program: after a
# SIGKILL, a SIGSEGV, a lost display or a killed X server the next start finds the tape (hand
# edits too), registers, decimal places, radix, options and window place
# exactly as a clean close at the last key would have saved them, byte for byte.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

FILES=(tape.hxx memory.hxx parm.hxx Ovalith.ini)

# A few keys of every kind: a sum, a store, a radix change, more decimal
# places, an option, and a hand edit of the tape.
few_keys() {
  click_key 5 ENTER 3 + STO 2 DEC SPIN_UP
  open_menu_on TAPE
  menu_choose 4 6
  click_at 280 45
  press w
}
# Fifty operations typed: 25 times 1 Enter 2 P.
fifty_operations() {
  press
  local keys=() i
  for ((i = 0; i < 25; i++)); do keys+=(1 Return 2 p); done
  xdotool key --delay 20 "${keys[@]}"
  wait_until_quiet
}
# A saved tape of a million lines, then a few keys.
big_tape() {
  few_keys
}

prepare() {
  new_workdir
  if [ "$1" = big_tape ]; then
    /usr/bin/python3 -c "import sys; sys.stdout.buffer.write(b'\xbb 05 \r\n' * 1000000)" >"$WORK/tape.hxx"
  fi
}

# The files a clean close leaves after the session.
reference() {
  prepare "$1"
  start_ovalith
  "$1"
  close_with_button
  mkdir -p "$E2E_ROOT/reference-$1"
  for f in "${FILES[@]}"; do cp "$WORK/$f" "$E2E_ROOT/reference-$1/"; done
}

# end_by WAY: ends the running program without its clean close.
end_by() {
  case "$1" in
    SIGKILL) kill -KILL "$OVALITH_PID" ;;
    SIGSEGV) kill -SEGV "$OVALITH_PID" ;;
    lost-display) xdotool windowkill "$OVALITH_WIN" ;;
    X-server-killed)
      kill -KILL "$X_SERVER_PID"
      x_server_stop
      ;;
  esac
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    kill -0 "$OVALITH_PID" 2>/dev/null || break
    sleep 0.1
  done
  wait "$OVALITH_PID" 2>/dev/null || true
  OVALITH_PID=""
  [ "$1" = X-server-killed ] && start_x_server
  return 0
}

crash_and_restart() {
  local session=$1 way=$2 f
  prepare "$session"
  start_ovalith
  "$session"
  # The journal is on the disk within a fifth of a second of the last key.
  sleep 0.3
  end_by "$way"
  start_ovalith
  for f in "${FILES[@]}"; do
    cmp -s "$WORK/$f" "$E2E_ROOT/reference-$session/$f" || {
      diff <(od -c "$E2E_ROOT/reference-$session/$f" | head -n 20) <(od -c "$WORK/$f" | head -n 20) >&2 || true
      fail "$session, ended by $way: $f differs from a clean close's"
    }
  done
  close_with_button
  note "$session, ended by $way: restored as a clean close"
}

for session in few_keys fifty_operations; do
  reference "$session"
  for way in SIGKILL SIGSEGV lost-display X-server-killed; do
    crash_and_restart "$session" "$way"
  done
done
reference big_tape
crash_and_restart big_tape SIGKILL
echo "PASS crash_restore_test"
