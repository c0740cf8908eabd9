#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing is lost, whatever the start: one table of ways a session's work
# could go missing or be changed by someone else, each run on the real
# program. Start folders, a replay that cannot be saved followed by more
# starts, a full disk in the middle of a session, starts in quick succession,
# a take-over with registers, a FIFO at the journal's path, bad lock files, a
# journal planted by another user, a flood on the running copy's socket.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"
state_home="$E2E_ROOT/home/.local/state"

# journal_path: where the program in $WORK keeps its journal (beside its
# files); state_journal_path: where it goes when that place is taken.
journal_path() { echo "$WORK/.Ovalith.journal"; }
state_journal_path() {
  python3 - "$WORK" "$state_home" <<'PY'
import hashlib, os, re, sys
real = os.path.realpath(sys.argv[1]).encode()
name = re.sub(r'[^A-Za-z0-9._-]', '_', os.path.basename(real).decode('utf-8', 'replace')[:40])
if not name or name.startswith('.'):
    name = '_' + name
print(os.path.join(sys.argv[2], 'Ovalith', name + '-' + hashlib.sha256(real).hexdigest()[:16] + '.journal'))
PY
}

# socket_flood MODE: talks to the running copy's socket as a misbehaving
# client of the same user would: "flood" sends 300 MB without a line end,
# "silent" holds 20 connections open and reports how long the copy keeps them.
socket_flood() {
  python3 - "$WORK" "$1" <<'PY'
import hashlib, os, re, socket, sys, time
real = os.path.realpath(sys.argv[1]).encode()
name = re.sub(r'[^A-Za-z0-9._-]', '_', os.path.basename(real).decode('utf-8', 'replace')[:40])
key = name + '-' + hashlib.sha256(real).hexdigest()[:16]
address = '\0ovalith/%d/%s' % (os.getuid(), hashlib.sha256(key.encode()).hexdigest()[:32])
if sys.argv[2] == 'flood':
    sent = 0
    s = socket.socket(socket.AF_UNIX)
    s.connect(address)
    chunk = b'x' * 65536
    try:
        while sent < 300 << 20:
            sent += s.send(chunk)
    except OSError:
        pass
    print(sent)
else:
    conns = []
    for _ in range(20):
        c = socket.socket(socket.AF_UNIX)
        c.connect(address)
        conns.append(c)
    start = time.time()
    for c in conns:
        c.settimeout(5)
        try:
            c.recv(1)
        except OSError:
            pass
    print('%.1f' % (time.time() - start))
PY
}

rss_kib() { sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p' "/proc/$1/status"; }

# wait_title TEXT: the window's title becomes TEXT within 5 s (sets title).
wait_title() {
  local i
  for ((i = 0; i < 50; i++)); do
    title="$(xdotool getwindowname "$OVALITH_WIN" 2>/dev/null || true)"
    [ "$title" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# --- Start folders: killed in one folder, continued from another, closed from
# the first. The journal is found whatever the folder; nothing rolls back.
case_start_folders() {
  new_workdir
  mkdir "$E2E_ROOT/c1" "$E2E_ROOT/c2"
  start_in "$E2E_ROOT/c1" "$WORK/ovalith"
  click_key 1 ENTER STO 1
  wait_idle
  kill -KILL "$OVALITH_PID"
  wait_exit
  start_in "$E2E_ROOT/c2" "$WORK/ovalith"
  click_key 2 ENTER STO 2
  close_with_button
  start_in "$E2E_ROOT/c1" "$WORK/ovalith"
  close_with_button
  expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n\xBB 02 \r\n'
  grep -q $'^M1 = 1.00\r$' "$WORK/memory.hxx" || fail "start folders: M1 is gone"
  grep -q $'^M2 = 2.00\r$' "$WORK/memory.hxx" || fail "start folders: M2 is gone"
  note "start folders: both sessions kept"
}

# --- A replay that cannot be saved (a file-size limit under a large tape),
# twice, then a start without the limit: every session is there.
case_failed_replay() {
  new_workdir
  for ((i = 0; i < 6000; i++)); do printf 'line %026d\r\n' "$i"; done >"$WORK/tape.hxx"
  cp "$WORK/tape.hxx" "$E2E_ROOT/big_tape"
  for key in 1 2; do
    OVALITH_TITLE='^Ovalith( \(saving fails\))?$'
    start_in "$WORK" bash -c 'ulimit -f 64; exec ./ovalith'
    click_key "$key" ENTER
    wait_idle
    kill -TERM "$OVALITH_PID"
    wait_exit
  done
  cmp -s "$WORK/tape.hxx" "$E2E_ROOT/big_tape" || fail "failed replay: the tape changed under the limit"
  OVALITH_TITLE='^Ovalith$'
  start_ovalith
  close_with_button
  tail -c 14 "$WORK/tape.hxx" | cmp -s - <(printf '\xBB 01 \r\n\xBB 02 \r\n') ||
    fail "failed replay: a session was lost: $(tail -c 40 "$WORK/tape.hxx" | od -An -c)"
  note "failed replay: both sessions kept"
}

# --- A full disk in the middle of a session: the journal's write fails, is
# cut back, and goes out whole with the next key.
case_full_disk() {
  new_workdir
  start_ovalith
  click_key 1 ENTER 2 ENTER
  wait_idle
  size=$(stat -c %s "$(journal_path)")
  prlimit --pid "$OVALITH_PID" --fsize=$((size + 10)):unlimited
  click_key 3 ENTER
  wait_idle
  wait_title "Ovalith (saving fails)" || fail "full disk: the title says '$title'"
  prlimit --pid "$OVALITH_PID" --fsize=unlimited:unlimited
  click_key 4 ENTER 5 ENTER
  wait_idle
  kill -KILL "$OVALITH_PID"
  wait_exit
  start_ovalith
  close_with_button
  expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n\xBB 02 \r\n\xBB 03 \r\n\xBB 04 \r\n\xBB 05 \r\n'
  note "full disk: every key kept"
}

# --- Starts in quick succession: one window, whatever the gap. Whichever
# takes the files first shows its window; the other brings it forward and
# ends.
case_quick_starts() {
  for gap in 0 0.02 0.05; do
    new_workdir
    launch_ovalith
    a=$OVALITH_PID
    sleep "$gap"
    launch_ovalith
    b=$OVALITH_PID
    for ((i = 0; i < 100; i++)); do
      kill -0 "$a" 2>/dev/null || break
      kill -0 "$b" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$a" 2>/dev/null; then ended=$b kept=$a; else ended=$a kept=$b; fi
    OVALITH_PID=$ended
    wait_exit 10
    [ "$OVALITH_RC" -eq 0 ] || fail "quick starts ($gap s): the second exited with $OVALITH_RC"
    OVALITH_PID=$kept
    wait_for_window
    close_with_button
  done
  note "quick starts: one window"
}

# --- Take-over: the first copy stored M1 and was killed while stopped; the
# second, which stored M2, takes the files over with both registers.
case_take_over() {
  new_workdir
  start_ovalith
  first_pid=$OVALITH_PID
  click_key 1 STO 1
  wait_idle
  kill -STOP "$first_pid"
  OVALITH_TITLE='^Ovalith \(not saving\)$'
  start_ovalith
  second_pid=$OVALITH_PID second_win=$OVALITH_WIN
  click_key 2 STO 2
  wait_idle
  kill -KILL "$first_pid"
  OVALITH_TITLE='^Ovalith$'
  for ((i = 0; i < 50; i++)); do
    [ "$(main_window_id)" = "$second_win" ] && break
    sleep 0.1
  done
  [ "$(main_window_id)" = "$second_win" ] || fail "take-over: the second copy did not take over"
  close_with_button
  grep -q $'^M1 = 1.00\r$' "$WORK/memory.hxx" || fail "take-over: M1 is gone"
  grep -q $'^M2 = 2.00\r$' "$WORK/memory.hxx" || fail "take-over: M2 is gone"
  note "take-over: both registers kept"
}

# --- A copy that ran without saving and was killed: its session (kept in a
# folder of its own, with its journal) reaches the files at the next start
# that saves them, merged with the first copy's later lines.
case_not_saving_killed() {
  new_workdir
  start_ovalith
  first_pid=$OVALITH_PID first_win=$OVALITH_WIN
  click_key 1 STO 1 1 ENTER
  wait_idle
  kill -STOP "$first_pid"
  OVALITH_TITLE='^Ovalith \(not saving\)$'
  start_ovalith
  click_key 2 STO 2 2 ENTER
  wait_idle
  kill -KILL "$OVALITH_PID"
  wait_exit
  kill -CONT "$first_pid"
  OVALITH_TITLE='^Ovalith$'
  OVALITH_PID=$first_pid OVALITH_WIN=$first_win
  window_geometry
  click_key 3 ENTER
  close_with_button
  start_ovalith
  close_with_button
  expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n\xBB 03 \r\n\xBB 02 \r\n'
  grep -q $'^M1 = 1.00\r$' "$WORK/memory.hxx" || fail "not saving, killed: M1 is gone"
  grep -q $'^M2 = 2.00\r$' "$WORK/memory.hxx" || fail "not saving, killed: M2 is gone"
  [ -z "$(ls -A "$E2E_ROOT/home/.local/share/Ovalith/unsaved" 2>/dev/null)" ] || fail "not saving, killed: the session folder stayed"
  note "not saving, killed: its session reached the files"
}

# --- A FIFO at the journal's path: the window opens and answers at once, its
# journal goes to the per-user state folder, and it still saves at its close.
case_fifo_journal() {
  new_workdir
  mkfifo "$(journal_path)"
  start_ovalith
  click_key 7 ENTER
  wait_idle
  [ -f "$(state_journal_path)" ] || fail "FIFO: no journal in the state folder"
  close_with_button
  [ -p "$(journal_path)" ] || fail "FIFO: the FIFO was replaced"
  expect_file_bytes "$WORK/tape.hxx" '\xBB 07 \r\n'
  note "FIFO: no freeze, journal elsewhere, saved"
}

# --- Old lock files of another user: whatever lies in the folder, the copy
# saves, and a second copy still only brings the first forward.
case_bad_locks() {
  for kind in empty garbage folder link; do
    new_workdir
    case $kind in
      empty) : >"$WORK/.Ovalith.lock" ;;
      garbage) head -c 300 /dev/urandom >"$WORK/.Ovalith.lock" ;;
      folder) mkdir "$WORK/.Ovalith.lock" ;;
      link) ln -s "$E2E_ROOT/nowhere" "$WORK/.Ovalith.lock" ;;
    esac
    [ "$(id -u)" -eq 0 ] && chown -h 4242:4242 "$WORK/.Ovalith.lock" && chmod -h 000 "$WORK/.Ovalith.lock" 2>/dev/null
    start_ovalith
    first_pid=$OVALITH_PID
    click_key 8 ENTER
    launch_ovalith
    wait_exit 10
    [ "$OVALITH_RC" -eq 0 ] || fail "bad lock ($kind): a second start exited with $OVALITH_RC"
    OVALITH_PID=$first_pid
    close_with_button
    expect_file_bytes "$WORK/tape.hxx" '\xBB 08 \r\n'
  done
  note "bad locks: never blocked, one window"
}

# --- A journal planted by another user beside the files (no home: the
# journal lies in the program's folder, here a sticky folder all may write).
case_planted_journal() {
  if [ "$(id -u)" -eq 0 ]; then
    new_workdir
    chmod 1777 "$WORK"
    E2E_ENV=(HOME= XDG_STATE_HOME= XDG_DATA_HOME=)
    start_ovalith
    click_key 6 6 6 ENTER STO 0
    wait_idle
    kill -KILL "$OVALITH_PID"
    wait_exit
    [ -f "$WORK/.Ovalith.journal" ] || fail "planted journal: no journal to plant"
    chown 4242:4242 "$WORK/.Ovalith.journal"
    OVALITH_TITLE='^Ovalith( \(no journal\))?$'
    start_ovalith
    click_key 1 ENTER
    wait_idle
    wait_title "Ovalith (no journal)" || fail "planted journal: the title says '$title'"
    close_with_button
    E2E_ENV=()
    OVALITH_TITLE='^Ovalith$'
    expect_file_bytes "$WORK/tape.hxx" '\xBB 01 \r\n'
    grep -q '1638' "$WORK/memory.hxx" && fail "planted journal: its register was taken"
    note "planted journal: left alone"
  else
    note "planted journal: skipped (needs root to plant a file of another user)"
  fi
}

# --- A flood on the running copy's socket: its memory stays put, silent
# connections are dropped within a second or two, and a later start still
# brings the window forward.
case_socket_flood() {
  new_workdir
  start_ovalith
  rss_before=$(rss_kib "$OVALITH_PID")
  sent=$(socket_flood flood)
  wait_idle
  rss_after=$(rss_kib "$OVALITH_PID")
  note "flood: sent $sent bytes; RSS $rss_before -> $rss_after KiB"
  [ "${sent:-0}" -gt 0 ] || fail "flood: nothing could be sent"
  [ $((rss_after - rss_before)) -lt 8192 ] || fail "flood: the running copy grew by $((rss_after - rss_before)) KiB"
  held=$(socket_flood silent)
  awk -v t="$held" 'BEGIN { exit !(t < 3.5) }' || fail "flood: silent connections were held for $held s"
  first_pid=$OVALITH_PID
  launch_ovalith
  wait_exit 10
  [ "$OVALITH_RC" -eq 0 ] || fail "flood: a later start exited with $OVALITH_RC"
  OVALITH_PID=$first_pid
  close_with_button
}

# Each case runs on its own: a failure ends that case only, its programs are
# killed, and the table below lists every case.
kill_strays() {
  local pid
  for pid in $(pgrep -x ovalith || true); do
    case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in "$E2E_ROOT"/*) kill -KILL "$pid" 2>/dev/null || true ;; esac
  done
}
failed=0
for name in start_folders failed_replay full_disk quick_starts take_over not_saving_killed fifo_journal bad_locks planted_journal socket_flood; do
  # (Not as an if condition: errexit holds inside the case only this way.)
  set +e
  ("case_$name")
  rc=$?
  set -e
  if [ "$rc" -eq 0 ]; then result=pass; else result=FAIL failed=1; fi
  kill_strays
  printf '%-16s %s\n' "$name" "$result" | tee -a "$E2E_ROOT/table"
done
echo "--- every case:"
cat "$E2E_ROOT/table"
[ "$failed" -eq 0 ] || fail "a case failed"
echo "PASS continuous_memory_test"
