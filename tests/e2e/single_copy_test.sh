#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One running copy per folder, on a desktop with a window manager and a
# notification area: a second start brings the running window out of the
# tray, completes its launcher's startup notice and ends; a running copy that does not answer (stopped) leaves the
# second one running, and its title says it is not saving, until the first
# ends and the second takes its files over.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export E2E_WM=${E2E_WM:-openbox}
e2e_init "$@"
start_tray

# visible_windows: how many visible Ovalith windows (of any process) there are.
visible_windows() {
  local w width n=0
  for w in $(xdotool search --all --onlyvisible --name '^Ovalith' 2>/dev/null || true); do
    width="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p' || true)"
    [ "${width:-0}" -ge 100 ] && n=$((n + 1))
  done
  echo "$n"
}

# --- From the tray to the front: the second start raises the first and exits 0.
new_workdir
start_ovalith
first_pid=$OVALITH_PID first_win=$OVALITH_WIN
click_key 1 ENTER
click_key TRAY
wait_idle
[ -z "$(main_window_id)" ] || fail "the tray key left the window shown"
# Started by a launcher: the second start completes the launcher's startup
# notice (the "remove" message for its id), so the busy cursor stops at once.
xev -root -event property >"$E2E_ROOT/xev.log" 2>&1 &
xev_pid=$!
sleep 0.3
E2E_ENV=(DESKTOP_STARTUP_ID="launcher-7_TIME42")
launch_ovalith
wait_exit 10
E2E_ENV=()
[ "$OVALITH_RC" -eq 0 ] || fail "the second start exited with status $OVALITH_RC"
sleep 0.3
kill "$xev_pid"
wait "$xev_pid" 2>/dev/null || true
grep -q '_NET_STARTUP_INFO_BEGIN' "$E2E_ROOT/xev.log" || fail "the second start left the startup notice open"
OVALITH_PID=$first_pid
wait_for_window
[ "$OVALITH_WIN" = "$first_win" ] || fail "the first copy shows another window"
[ "$(visible_windows)" -eq 1 ] || fail "$(visible_windows) windows are shown, expected only the first"
[ "$(xdotool getactivewindow 2>/dev/null || true)" = "$first_win" ] || fail "the raised window is not active"
click_key 2 ENTER
close_with_button
expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n\xBB 02 \r\n'

# --- A stopped first copy: after its 2 s the second runs and says it does not
# save. Once the first ends, the second takes the files over: the first's
# saved tape followed by its own lines, and it answers later starts.
new_workdir
start_ovalith
first_pid=$OVALITH_PID OTHER_PIDS=$OVALITH_PID
click_key 1 ENTER
# It answers once it listens (an abstract socket of this user).
for ((i = 0; i < 50; i++)); do
  grep -q "@ovalith/$(id -u)/" /proc/net/unix && break
  sleep 0.1
done
kill -STOP "$first_pid"
OVALITH_TITLE='^Ovalith \(not saving\)$'
start_ovalith
second_pid=$OVALITH_PID second_win=$OVALITH_WIN
press 3 Return
wait_idle
kill -CONT "$first_pid"
OVALITH_PID=$first_pid
kill -TERM "$first_pid"
wait_exit 10
OTHER_PIDS=""
OVALITH_PID=$second_pid OVALITH_TITLE='^Ovalith$'
for ((i = 0; i < 50; i++)); do
  [ "$(main_window_id)" = "$second_win" ] && break
  sleep 0.1
done
[ "$(main_window_id)" = "$second_win" ] || fail "the second copy did not take over once the first ended"
expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n\xBB 03 \r\n'
launch_ovalith
wait_exit 10
[ "$OVALITH_RC" -eq 0 ] || fail "a start after the take-over exited with status $OVALITH_RC"
OVALITH_PID=$second_pid OVALITH_WIN=$second_win
press 4 Return
close_with_button
expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n\xBB 03 \r\n\xBB 04 \r\n'
echo "PASS single_copy_test"
