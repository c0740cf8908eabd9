#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A power cut in the middle of a session: copies of the program's folder and
# of the per-user state folder taken at random moments while keys arrive, as
# the disk would hold them. Started from each copy, the program restores a
# tape that is a prefix of the session's lines, never a mix of two moments.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

STATE="$E2E_ROOT/home/.local/state"
COPIES=6
new_workdir
start_ovalith
press

# Each "N Enter" puts one line on the tape: » 01, » 02, ... » 0F.
digits=(1 2 3 4 5 6 7 8 9 a b c d e f)
expected=()
for d in "${digits[@]}"; do expected+=("$(printf '\xBB 0%s ' "${d^^}")"); done

(
  for d in "${digits[@]}"; do
    xdotool key "$d" Return
    sleep 0.$((RANDOM % 3 + 1))
  done
) &
typing=$!
for ((i = 0; i < COPIES; i++)); do
  sleep 0.$((RANDOM % 5 + 2))
  mkdir -p "$E2E_ROOT/copy$i"
  cp -a "$WORK" "$E2E_ROOT/copy$i/work"
  [ -d "$STATE" ] && cp -a "$STATE" "$E2E_ROOT/copy$i/state"
done
wait "$typing"
kill -KILL "$OVALITH_PID"
wait "$OVALITH_PID" 2>/dev/null || true
OVALITH_PID=""

restored_before=0
for ((i = 0; i < COPIES; i++)); do
  # The copy back in the places the program uses, as after the power came back.
  rm -rf "$WORK" "$STATE"
  cp -a "$E2E_ROOT/copy$i/work" "$WORK"
  [ -d "$E2E_ROOT/copy$i/state" ] && mkdir -p "$(dirname "$STATE")" && cp -a "$E2E_ROOT/copy$i/state" "$STATE"
  start_ovalith
  mapfile -t lines < <(tr -d '\r' <"$WORK/tape.hxx" 2>/dev/null || true)
  ((${#lines[@]} <= ${#expected[@]})) || fail "copy $i: ${#lines[@]} tape lines, more than the session made"
  for ((k = 0; k < ${#lines[@]}; k++)); do
    [ "${lines[$k]}" = "${expected[$k]}" ] || fail "copy $i: tape line $((k + 1)) is '${lines[$k]}', not '${expected[$k]}'"
  done
  # A later copy never knows less; each holds what was typed before it.
  ((${#lines[@]} >= restored_before)) || fail "copy $i restored ${#lines[@]} lines, an earlier one $restored_before"
  restored_before=${#lines[@]}
  note "copy $i: restored the first ${#lines[@]} of ${#expected[@]} lines"
  kill -KILL "$OVALITH_PID"
  wait "$OVALITH_PID" 2>/dev/null || true
  OVALITH_PID=""
done
((restored_before > 0)) || fail "no copy restored any line of the session"
echo "PASS power_cut_test"
