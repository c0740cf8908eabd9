#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file-size limit (ulimit -f) below the tape's size: the close says that
# saving failed and still ends the program normally, the tape that does not
# fit stays as it was, and the small files are saved.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

new_workdir
# 200 KiB of tape lines as the program writes them; the limit is 64 KiB.
for ((i = 0; i < 12800; i++)); do printf '\xBB %010X \r\n' "$i"; done >"$WORK/tape.hxx"
cp "$WORK/tape.hxx" "$E2E_ROOT/tape.before"

start_in "$WORK" bash -c 'ulimit -f 64 && exec ./ovalith'
click_key 1 ENTER
click_key CLOSE
dismiss_box
wait_exit
[ "$OVALITH_RC" -eq 0 ] || fail "ovalith exited with status $OVALITH_RC"

cmp -s "$WORK/tape.hxx" "$E2E_ROOT/tape.before" || fail "the tape changed under the file-size limit"
[ -z "$(find "$WORK" -name '*tape*' ! -name tape.hxx)" ] || fail "a temporary file was left behind"
expect_file_bytes "$WORK/memory.hxx" "$(register_lines)"
expect_file_bytes "$WORK/parm.hxx" '\x00\x00\x00\x00\x00\x00\x00\x80\x00\x40'
expect_file_line "$WORK/Ovalith.ini" "EditX.Text=01x"
echo "file size limit: the close leaves the tape whole and saves the rest"
