#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The session bus and the end of a run. On a platform without the toolkit's
# screen-reader support (offscreen) the program connects to no bus: a bus
# that accepts connections and never answers neither holds its end nor keeps
# the next start from taking its files. (On X11 the screen-reader support
# waits for the bus before the window shows, with or without the program.)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# A bus that accepts connections and never answers.
python3 - "$E2E_ROOT/silent_bus" <<'PY' &
import socket, sys
listener = socket.socket(socket.AF_UNIX)
listener.bind(sys.argv[1])
listener.listen(16)
held = []
while True:
    held.append(listener.accept()[0])
PY
OTHER_PIDS="$!"
for ((i = 0; i < 50; i++)); do
  [ -S "$E2E_ROOT/silent_bus" ] && break
  sleep 0.1
done
[ -S "$E2E_ROOT/silent_bus" ] || fail "the silent bus did not start"
E2E_ENV=("DBUS_SESSION_BUS_ADDRESS=unix:path=$E2E_ROOT/silent_bus" QT_QPA_PLATFORM=offscreen)

new_workdir
for run in first second; do
  launch_ovalith
  # Time to start: offscreen there is no window to wait for.
  sleep 1.5
  kill -0 "$OVALITH_PID" 2>/dev/null || fail "the $run start ended by itself"
  kill -TERM "$OVALITH_PID"
  wait_exit 5
  [ "$OVALITH_RC" -eq 0 ] || fail "the $run run ended with $OVALITH_RC after SIGTERM"
  for file in tape.hxx memory.hxx parm.hxx Ovalith.ini; do
    [ -f "$WORK/$file" ] || fail "the $run run did not write $file"
  done
done
[ ! -d "$E2E_ROOT/home/.local/share/Ovalith/unsaved" ] || fail "a start found the files held and did not save"
note "offscreen with a bus that never answers: both runs saved and ended at SIGTERM"
