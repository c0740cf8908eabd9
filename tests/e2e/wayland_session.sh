#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on a Wayland session: private headless westons (no screen, no
# input device, no task bar, no notification area: a new window is never
# activated), one without and one with its XWayland module.
#   bash wayland_session.sh PATH_TO_OVALITH PATH_TO_WINDOW_ON_WAYLAND
# 1. The window's own test, natively: stay on top, the tray key and the
#    minimise key leave the window where it is, shown; the saved state is in
#    the first frame without an activation.
# 2. The real program natively (WAYLAND_DISPLAY, and a DISPLAY where no X
#    server answers), ended with SIGTERM: it saves its files, and the place
#    in Ovalith.ini is the one it read.
# 3. With XWayland there (WAYLAND_DISPLAY and DISPLAY): an X11 window by
#    default, and the saved place kept; natively when asked (-platform
#    wayland).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[ $# -eq 2 ] || fail "usage: $0 PATH_TO_OVALITH PATH_TO_WINDOW_ON_WAYLAND"
PROBE_BIN="$(realpath "$2")"
e2e_init "$1"
mkdir -p "$E2E_ROOT/home"

# run_in DIR NAME=VALUE... -- COMMAND...: becomes COMMAND, in DIR, on the
# compositor, with only these settings. Run it in a subshell or in the
# background, whose process it then is.
run_in() {
  local dir=$1
  shift
  local settings=()
  while [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  shift
  cd "$dir"
  exec env -i PATH="$PATH" HOME="$E2E_ROOT/home" XDG_RUNTIME_DIR="$WAYLAND_RUNTIME" \
    WAYLAND_DISPLAY="$WAYLAND_SOCKET_NAME" LANG=C.UTF-8 "${settings[@]}" "$@"
}

# start_program NAME=VALUE... [-- ARG...]: the program in $WORK, in the background.
start_program() {
  local settings=() args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift && args=("$@")
  run_in "$WORK" "${settings[@]}" -- ./ovalith "${args[@]}" >"$E2E_ROOT/ovalith.log" 2>&1 &
  OVALITH_PID=$!
}

# end_program: SIGTERM once its window is up; the program saves and ends with 0.
end_program() {
  kill -0 "$OVALITH_PID" 2>/dev/null || fail "ovalith exited before the signal"
  kill -TERM "$OVALITH_PID"
  wait_exit
  [ "$OVALITH_RC" -eq 0 ] || fail "ovalith ended with status $OVALITH_RC after SIGTERM"
}

# A saved place, and a settings file that names nothing else.
saved_place() { printf '[AForm1]\r\nTop=123\r\nLeft=234\r\n' >"$WORK/Ovalith.ini"; }
expect_saved_place() {
  expect_file_line "$WORK/Ovalith.ini" "Top=123"
  expect_file_line "$WORK/Ovalith.ini" "Left=234"
}

# --- 1. The window's own test, natively.
start_weston
mkdir -p "$E2E_ROOT/probe"
(run_in "$E2E_ROOT/probe" QT_QPA_PLATFORM=wayland -- "$PROBE_BIN") >"$E2E_ROOT/probe.log" 2>&1 ||
  { cat "$E2E_ROOT/probe.log" >&2; fail "the window test failed on Wayland"; }
grep -E '^(PASS|SKIP|Totals)' "$E2E_ROOT/probe.log"

# --- 2. The real program, natively: no X server answers at DISPLAY (no
# socket for display 99 of this machine... or any other: a name X cannot
# reach). The first frame has loaded the state files; the signal saves all
# four; the place is the one read.
new_workdir
printf '\xbb 07 \r\n' >"$WORK/tape.hxx"
saved_place
start_program DISPLAY=unreachable.invalid:0
# Nothing outside the program can see a Wayland window; the files it writes
# at the end tell whether it was up.
sleep 3
end_program
grep -q "platform plugin\|could not connect" "$E2E_ROOT/ovalith.log" &&
  fail "ovalith did not start on the Wayland platform: $(cat "$E2E_ROOT/ovalith.log")"
for file in tape.hxx memory.hxx Ovalith.ini parm.hxx; do
  [ -f "$WORK/$file" ] || fail "SIGTERM on Wayland left no $file"
done
expect_file_bytes "$WORK/tape.hxx" '\xBB 07 \r\n'
expect_file_line "$WORK/memory.hxx" 'M0 = '
grep -q '^Height *= *385' "$WORK/Ovalith.ini" || fail "Ovalith.ini holds no window size"
expect_saved_place

# --- 3. XWayland there as well.
start_weston xwayland
# x_windows_of PID: the X windows of that process on the XWayland display.
x_windows_of() { DISPLAY="$XWAYLAND_DISPLAY" xdotool search --pid "$1" 2>/dev/null || true; }

# By default the X11 platform: its window is an X window.
new_workdir
saved_place
start_program DISPLAY="$XWAYLAND_DISPLAY"
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  [ -n "$(x_windows_of "$OVALITH_PID")" ] && break
  kill -0 "$OVALITH_PID" 2>/dev/null || break
  sleep 0.1
done
[ -n "$(x_windows_of "$OVALITH_PID")" ] || fail "no X window with XWayland there: $(cat "$E2E_ROOT/ovalith.log")"
end_program
expect_saved_place

# Asked for: natively, with no X window.
new_workdir
start_program DISPLAY="$XWAYLAND_DISPLAY" -- -platform wayland
sleep 3
[ -z "$(x_windows_of "$OVALITH_PID")" ] || fail "-platform wayland made an X window"
end_program
[ -f "$WORK/Ovalith.ini" ] || fail "-platform wayland: the program saved nothing"
echo "wayland: ok"
