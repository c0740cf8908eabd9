#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Stay on top on X11: the flag changes on the same X window, which keeps its
# place and is never unmapped (a window mapped again may be placed afresh by
# the window manager).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"
command -v xev >/dev/null || fail "missing tool: xev (scripts/deps.sh installs x11-utils)"

new_workdir
start_ovalith
first_win=$OVALITH_WIN
window_geometry
place="$WIN_X,$WIN_Y"

expect_in_place() {
  local now
  now="$(main_window_id)"
  [ "$now" = "$first_win" ] || fail "$1: the window is now X window '$now', was $first_win"
  window_geometry
  [ "$WIN_X,$WIN_Y" = "$place" ] || fail "$1: the window moved from $place to $WIN_X,$WIN_Y"
}

# Structure events of the window: an unmap shows as UnmapNotify.
xev -id "$first_win" -event structure >"$E2E_ROOT/xev.log" 2>&1 &
xev_pid=$!
sleep 0.5
click_key ONTOP
wait_idle
expect_in_place "stay on top on"
click_key ONTOP
wait_idle
expect_in_place "stay on top off"
kill "$xev_pid" 2>/dev/null || true
wait "$xev_pid" 2>/dev/null || true
grep -q UnmapNotify "$E2E_ROOT/xev.log" && fail "the window was unmapped while stay on top changed"
# Still the same window that takes clicks: 7 ENTER puts a line on the tape.
click_key 7 ENTER
close_with_button
expect_file_bytes "$WORK/tape.hxx" '\xBB 07 \r\n'
echo "stay on top: ok"
