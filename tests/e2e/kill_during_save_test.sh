#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program is killed (SIGKILL) at spread moments while it saves a large
# tape at its close. Every file it keeps must stay whole: the content from
# before that run or the complete new content, never a part of either, and
# absent only while no run has written it yet. The next start then restores
# the complete new content from the run's journal.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

TAPE_LINES=300000
KILL_RUNS=15
FILES=(tape.hxx memory.hxx parm.hxx Ovalith.ini)

now_us() { echo "${EPOCHREALTIME/./}"; }

# A tape of TAPE_LINES lines as the program writes them, CR LF and all.
make_big_tape() {
  local i
  {
    for ((i = 0; i < TAPE_LINES / 1000; i++)); do
      printf '\xBB %04X %04X \r\n' $(seq -f "$i %g" 0 999 | tr ' ' '\n')
    done
  } >"$1"
}

# One run: 1 ENTER, then the close box. With a delay in microseconds the
# program is killed that long after the button's release reaches X;
# without, the run ends by itself and its duration is printed.
run_once() {
  start_ovalith
  click_key 1 ENTER
  local xy
  xy="$(key_centre CLOSE)"
  # shellcheck disable=SC2086
  _pointer_to $xy
  xdotool mousedown 1
  sleep "$E2E_STEP_DELAY"
  xdotool mouseup 1
  local released
  released=$(now_us)
  if [ $# -eq 0 ]; then
    wait_exit
    [ "$OVALITH_RC" -eq 0 ] || fail "ovalith exited with status $OVALITH_RC"
    echo $(($(now_us) - released))
    return 0
  fi
  local until=$((released + $1))
  while ((${EPOCHREALTIME/./} < until)); do :; done
  kill -KILL "$OVALITH_PID" 2>/dev/null || true
  wait "$OVALITH_PID" 2>/dev/null || true
  OVALITH_PID=""
}

new_workdir
base="$WORK"
make_big_tape "$base/tape.hxx"
[ "$(wc -l <"$base/tape.hxx")" -eq "$TAPE_LINES" ] || fail "could not build the big tape"
new_line=$'\xBB 01 \r\n'

# --- Reference: the same run in a copy of the folder, closed normally. Its
# files are the complete new content of every killed run.
WORK="$E2E_ROOT/reference"
mkdir "$WORK"
cp -p "$base/ovalith" "$base/tape.hxx" "$WORK/"
save_us=$(run_once | tail -n1)
# A second one, for the time only: the first may have warmed the caches.
cp -p "$base/tape.hxx" "$WORK/tape.hxx"
save_us2=$(run_once | tail -n1)
((save_us2 > save_us)) && save_us=$save_us2
note "a normal close with a ${TAPE_LINES}-line tape takes $((save_us / 1000)) ms after the release"
ref="$E2E_ROOT/expected"
mkdir "$ref"
cp "$WORK/memory.hxx" "$WORK/parm.hxx" "$WORK/Ovalith.ini" "$ref/"
{ cat "$base/tape.hxx"; printf '%s' "$new_line"; } >"$E2E_ROOT/tape.check"
cmp -s "$WORK/tape.hxx" "$E2E_ROOT/tape.check" || fail "the reference run did not append its line to the tape"
expect_file_bytes "$ref/memory.hxx" "$(register_lines)"
expect_file_bytes "$ref/parm.hxx" '\x00\x00\x00\x00\x00\x00\x00\x80\x00\x40'
expect_file_line "$ref/Ovalith.ini" "EditX.Text=01x"

# --- Killed runs, one after another in one folder, each starting from what
# the one before left.
WORK="$base"
before="$E2E_ROOT/before"
declare -A outcome=([old]=0 [new]=0 [absent]=0)
SPREAD_RUNS=8
tape_old_max=0
tape_new_min=$((save_us * 6 / 5))
for ((run = 0; run < KILL_RUNS; run++)); do
  rm -rf "$before"
  mkdir "$before"
  for f in "${FILES[@]}"; do
    [ -f "$WORK/$f" ] && cp -p "$WORK/$f" "$before/$f"
  done
  cp "$WORK/tape.hxx" "$ref/tape.hxx"
  printf '%s' "$new_line" >>"$ref/tape.hxx"

  if ((run < SPREAD_RUNS)); then
    # From the release to past the normal exit, evenly spread.
    delay=$((run * save_us * 6 / 5 / (SPREAD_RUNS - 1)))
  else
    # Then at random in the band where the tape turned from old to new: the
    # moments of its write and replacement.
    lo=$((tape_old_max > 2000 ? tape_old_max - 2000 : 0))
    hi=$((tape_new_min < save_us * 6 / 5 ? tape_new_min + 2000 : save_us * 6 / 5))
    ((hi > lo)) || hi=$((lo + save_us / 4))
    delay=$((lo + (RANDOM * 32768 + RANDOM) % (hi - lo)))
  fi
  run_once "$delay"

  states=""
  for f in "${FILES[@]}"; do
    if [ ! -e "$WORK/$f" ]; then
      [ ! -e "$before/$f" ] || fail "run $run (kill after $((delay / 1000)) ms): $f vanished"
      state=absent
    elif [ -e "$before/$f" ] && cmp -s "$WORK/$f" "$before/$f"; then
      state=old
    elif cmp -s "$WORK/$f" "$ref/$f"; then
      state=new
    else
      echo "size now $(stat -c %s "$WORK/$f"), complete new content $(stat -c %s "$ref/$f")" >&2
      fail "run $run (kill after $((delay / 1000)) ms): $f is neither its old nor its complete new content"
    fi
    if [ "$f" = tape.hxx ]; then
      [ "$state" = old ] && ((delay > tape_old_max)) && tape_old_max=$delay
      [ "$state" = new ] && ((delay < tape_new_min)) && tape_new_min=$delay
    fi
    outcome[$state]=$((outcome[$state] + 1))
    states+=" $f:$state"
  done
  note "kill after $((delay / 1000)).$((delay % 1000 / 100)) ms:$states"

  # The next start replays the killed run's journal: nothing of the run is
  # lost, and the files are exactly the complete new content.
  start_ovalith
  for f in "${FILES[@]}"; do
    cmp -s "$WORK/$f" "$ref/$f" ||
      fail "run $run (kill after $((delay / 1000)) ms): after the next start $f is not the complete new content"
  done
  close_with_button
done

leftovers="$(cd "$WORK" && ls -A | grep -vxF -e ovalith -e tape.hxx -e memory.hxx -e parm.hxx -e Ovalith.ini || true)"
[ -z "$leftovers" ] || note "left in the folder by killed saves: $(echo $leftovers)"
note "files found old ${outcome[old]}, new ${outcome[new]}, absent ${outcome[absent]} times"
echo "PASS kill_during_save_test"
