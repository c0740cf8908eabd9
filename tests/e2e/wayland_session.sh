#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program natively on a Wayland compositor: a private weston (desktop
# shell: no task bar, no notification area) on a private Xvfb, and Qt's
# Wayland platform with no X display to fall back to.
#   bash wayland_session.sh PATH_TO_OVALITH PATH_TO_WINDOW_ON_WAYLAND
# 1. The window's own test: stay-on-top and the tray key, clicked through the
#    program's event queue, leave the window where it is, shown.
# 2. The real program, ended with SIGTERM: it saves its files.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_OVALITH PATH_TO_WINDOW_ON_WAYLAND"
PROBE_BIN="$(realpath "$2")"
e2e_init "$1"
start_weston

# run_native DIR COMMAND...: becomes COMMAND, in DIR, on the compositor. Run
# it in a subshell or in the background, whose process it then is.
run_native() {
  local dir=$1
  shift
  cd "$dir"
  exec env -i PATH="$PATH" HOME="$E2E_ROOT/home" XDG_RUNTIME_DIR="$WAYLAND_RUNTIME" \
    WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" QT_QPA_PLATFORM=wayland LANG=C.UTF-8 "$@"
}
mkdir -p "$E2E_ROOT/home"

# --- 1. The window's own test, natively.
mkdir -p "$E2E_ROOT/probe"
(run_native "$E2E_ROOT/probe" "$PROBE_BIN") >"$E2E_ROOT/probe.log" 2>&1 ||
  { cat "$E2E_ROOT/probe.log" >&2; fail "the window test failed on Wayland"; }
grep -E '^(PASS|SKIP|Totals)' "$E2E_ROOT/probe.log"

# --- 2. The real program, natively, ended by SIGTERM once its window is up:
# the first activation loads the state files, the signal saves all four.
new_workdir
printf '\xbb 07 \r\n' >"$WORK/tape.hxx"
run_native "$WORK" ./ovalith >"$E2E_ROOT/ovalith.log" 2>&1 &
OVALITH_PID=$!
# Nothing outside the program can see a Wayland window; the settings file it
# writes at the end tells whether it was up.
sleep 3
kill -0 "$OVALITH_PID" 2>/dev/null || fail "ovalith exited on Wayland before the signal"
kill -TERM "$OVALITH_PID"
wait_exit
[ "$OVALITH_RC" -eq 0 ] || fail "ovalith ended with status $OVALITH_RC after SIGTERM"
grep -q "platform plugin" "$E2E_ROOT/ovalith.log" && fail "ovalith did not start on the Wayland platform"
for file in tape.hxx memory.hxx Ovalith.ini parm.hxx; do
  [ -f "$WORK/$file" ] || fail "SIGTERM on Wayland left no $file"
done
expect_file_bytes "$WORK/tape.hxx" '\xBB 07 \r\n'
expect_file_line "$WORK/memory.hxx" 'M0 = '
grep -q '^Height *= *385' "$WORK/Ovalith.ini" || fail "Ovalith.ini holds no window size"
echo "wayland: ok"
