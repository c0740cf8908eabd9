#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts ovalith many times on one private Xvfb while earlier copies are
# killed (SIGKILL), stopped (SIGSTOP, later killed) and asked to end
# (SIGTERM), and other X clients connect and leave all the while. Counts the
# starts that could not open the window and prints the reasons they gave.
#
#   bash bench/start_stop_loop.sh [BUILD_DIR] [STARTS]
#
# BUILD_DIR (default build/) must hold ovalith; STARTS defaults to 300
# (about a minute and a half). Exit status 1 if any start failed.
# The server runs as a user starts it, so it resets whenever its last client
# leaves; XVFB_ARGS adds options (XVFB_ARGS=-noreset for a server that never
# resets).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
starts="${2:-300}"
bin="$build/ovalith"
[ -x "$bin" ] || { echo "missing $bin: cmake --build $build --target ovalith" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/deps.sh installs it)" >&2; exit 1; }
done

source "$root/tests/x_server.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-loop.XXXXXX")"
clients=()
copies=()
cleanup() {
  local pid
  for pid in "${clients[@]}" "${copies[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in "${clients[@]}" "${copies[@]}"; do wait "$pid" 2>/dev/null || true; done
  x_server_stop
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck disable=SC2086  # XVFB_ARGS holds options, one a word
x_server_start "$work" -screen 0 1024x768x24 ${XVFB_ARGS:-}

# All copies run in one folder, as a user restarts the program in place.
mkdir -p "$work/run" "$work/home/runtime" "$work/err"
chmod 700 "$work/home/runtime"
cp "$bin" "$work/run/ovalith"

# Other X clients: each connects, asks one thing and leaves, over and over.
for _ in 1 2 3; do
  ( while :; do xdotool getmouselocation >/dev/null 2>&1 || true; done ) &
  clients+=($!)
done
( while :; do xdotool search --name Ovalith >/dev/null 2>&1 || true; sleep 0.05; done ) &
clients+=($!)

start_copy() {  # start_copy N: starts copy N in the background, its pid in copies[N]
  (
    cd "$work/run"
    exec env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME="$work/home" \
      XDG_RUNTIME_DIR="$work/home/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb ./ovalith
  ) >/dev/null 2>"$work/err/$1" &
  copies[$1]=$!
}

end_copy() {  # end_copy N: kills copy N, stopped or not, and forgets its pid
  [ -n "${copies[$1]:-}" ] || return 0
  kill -KILL "${copies[$1]}" 2>/dev/null || true
  wait "${copies[$1]}" 2>/dev/null || true
  unset "copies[$1]"
}

# Each start is followed, after 0 to 0.49 s, by one of: SIGKILL, SIGTERM or
# SIGSTOP to this copy or the one before, or nothing. Two turns on, a copy
# is killed if it still runs or is stopped.
exec 3>&2 2>"$work/shell.log"  # the shell's notes on killed jobs
for ((i = 0; i < starts; i++)); do
  start_copy "$i"
  sleep "0.$((RANDOM % 5))$((RANDOM % 10))"
  target=$i
  ((i == 0 || RANDOM % 2)) || target=$((i - 1))
  case $((RANDOM % 4)) in
    0) kill -KILL "${copies[$target]}" 2>/dev/null || true ;;
    1) kill -TERM "${copies[$target]}" 2>/dev/null || true ;;
    2) kill -STOP "${copies[$target]}" 2>/dev/null || true ;;
  esac
  ((i < 2)) || end_copy $((i - 2))
done
for i in "${!copies[@]}"; do end_copy "$i"; done
exec 2>&3 3>&-

failures=0
: >"$work/reasons"
for ((i = 0; i < starts; i++)); do
  if grep -qs 'cannot open the window' "$work/err/$i"; then
    failures=$((failures + 1))
    # The lines under the first one are the toolkit's own reason.
    tail -n +2 "$work/err/$i" | sed 's/^/    /' >>"$work/reasons"
  fi
done
echo "starts: $starts  failures: $failures"
if [ -s "$work/reasons" ]; then
  echo "reasons printed (count, line):"
  sort "$work/reasons" | uniq -c | sort -rn
fi
[ "$failures" -eq 0 ]
