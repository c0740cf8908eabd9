#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files that others can reach: a copy killed in the same folder (its lock and
# socket left behind), a link that another user planted in a shared sticky
# folder, a FIFO under a state file's name; and SIGQUIT, which saves like a
# close.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"
user_data="$E2E_ROOT/home/.local/share/Ovalith"

# --- A copy that was killed leaves its lock and its socket: the next start
# takes the folder over and answers the start after it, which ends at once
# (more in tests/e2e/single_copy_test.sh).
new_workdir
start_ovalith
kill -KILL "$OVALITH_PID"
wait "$OVALITH_PID" 2>/dev/null || true
start_ovalith
first_pid=$OVALITH_PID first_win=$OVALITH_WIN
click_key 3 ENTER
launch_ovalith
wait_exit 10
[ "$OVALITH_RC" -eq 0 ] || fail "the start after a killed copy exited with status $OVALITH_RC"
OVALITH_PID=$first_pid OVALITH_WIN=$first_win
close_with_button
expect_file_bytes "$WORK/tape.hxx" '\xBB 03 \r\n'

# --- SIGQUIT saves as a close does.
start_ovalith
click_key 4 ENTER
kill -QUIT "$OVALITH_PID"
wait_exit
expect_file_bytes "$WORK/tape.hxx" '\xBB 03 \r\n\xBB 04 \r\n'

# --- A FIFO as tape.hxx neither blocks the start nor is replaced.
new_workdir
mkfifo "$WORK/tape.hxx"
start_ovalith
click_key 5 ENTER
close_with_button
[ -p "$WORK/tape.hxx" ] || fail "the FIFO tape.hxx was replaced"

# --- A link planted by another user in a sticky folder is not written
# through; the decimal places go to this user's own folder instead.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  chmod 755 "$E2E_ROOT"
  shared="$E2E_ROOT/shared"
  mkdir -m 1777 "$shared"
  victim="$E2E_ROOT/victim.txt"
  printf 'precious\n' >"$victim"
  setpriv --reuid=65534 --regid=65534 --clear-groups ln -s "$victim" "$shared/parm.hxx"
  [ "$(stat -c %u "$shared/parm.hxx")" = 65534 ] || fail "could not plant the link as another user"
  new_workdir
  start_in "$shared" "$WORK/ovalith"
  click_key RADIO_DEC SPIN_UP
  close_with_button
  [ "$(cat "$victim")" = precious ] || fail "the save wrote through the planted link"
  [ -L "$shared/parm.hxx" ] || fail "the planted link was replaced"
  saved="$(find "$user_data" -name parm.hxx -newer "$victim" | head -n1)"
  [ -n "$saved" ] || fail "the decimal places were not saved in the per-user folder"
  expect_file_bytes "$saved" '\x00\x00\x00\x00\x00\x00\x00\xC0\x00\x40'
else
  note "planted link: skipped (needs root and setpriv to act as a second user)"
fi
echo "PASS shared_folders_test"
