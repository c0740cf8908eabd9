#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The save lock and the folders as the running program finds them: a second
# copy with another runtime folder still finds the first one, a clean
# close leaves no lock behind, and a folder whose name is no valid UTF-8 keeps
# its own files, with no folder of a decoded name made beside it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"
user_data="$E2E_ROOT/home/.local/share"

# --- Two copies in one folder, each with its own runtime folder: the second
# still finds the first, brings it forward and ends; a clean close leaves no
# lock behind.
new_workdir
start_ovalith
first_pid=$OVALITH_PID first_win=$OVALITH_WIN
grep -q "FLOCK .*:$(stat -c %i "$WORK") " /proc/locks ||
  fail "the program folder is not locked"
click_key 1 ENTER
mkdir -m 700 "$E2E_ROOT/other-runtime"
E2E_ENV=(XDG_RUNTIME_DIR="$E2E_ROOT/other-runtime")
launch_ovalith
wait_exit 10
[ "$OVALITH_RC" -eq 0 ] || fail "the copy with another runtime folder exited with $OVALITH_RC"
E2E_ENV=()
OVALITH_PID=$first_pid OVALITH_WIN=$first_win
window_geometry
close_with_button
expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n'
[ -z "$(find "$WORK" -name '.Ovalith*')" ] || fail "a lock or journal was left behind after a clean close"

# --- Program and current folder named by bytes that are no text.
parent="$(mktemp -d "$E2E_ROOT/names.XXXXXX")"
for name in $'caf\xe9' $'caf\xe8'; do
  WORK="$parent/$name"
  mkdir "$WORK"
  cp "$OVALITH_BIN" "$WORK/ovalith"
  printf '\xBB 07 \r\n' >"$WORK/tape.hxx"
  start_ovalith
  click_key 1 ENTER
  close_with_button
  expect_file_bytes "$WORK/tape.hxx" '\xBB 07 \r\n\xBB 01 \r\n'
  [ -f "$WORK/parm.hxx" ] || fail "parm.hxx was not saved in the folder"
done
listed="$(cd "$parent" && ls -A | od -An -c | tr -s ' ')"
[ "$(ls -A "$parent" | wc -l)" -eq 2 ] || fail "a folder appeared beside the ones named by bytes:$listed"
[ -z "$(ls -A "$user_data")" ] || fail "the per-user folder got files although the folders are writable"
echo "PASS folder_lock_test"
