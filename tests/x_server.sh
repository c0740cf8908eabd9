# SPDX-License-Identifier: GPL-3.0-or-later
# A private X server for the tests and the benchmarks: one way to start Xvfb,
# sourced by tests/e2e/lib.sh, tests/install/command_line_test.sh and the
# scripts in bench/.
#
#   x_server_start DIR [XVFB_OPTION...]
#       starts Xvfb on a free display that the server picks itself (its
#       number in DIR/display, its output in DIR/xvfb.log), waits until it
#       reports the display, exports DISPLAY and sets X_SERVER_PID. Fails
#       with the server's output on stderr if it does not start.
#   x_server_stop
#       ends that server by its process id (also after it was killed).
# X_SERVER_TIMEOUT (default 30) is the number of seconds to wait.

X_SERVER_PID=""

x_server_start() {
  local dir=$1 i
  shift
  rm -f "$dir/display"
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  X_SERVER_PID=$!
  for ((i = 0; i < ${X_SERVER_TIMEOUT:-30} * 10; i++)); do
    [ -s "$dir/display" ] && break
    kill -0 "$X_SERVER_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    x_server_stop
    return 1
  fi
  DISPLAY=":$(head -n1 "$dir/display")"
  export DISPLAY
}

x_server_stop() {
  [ -n "$X_SERVER_PID" ] || return 0
  kill "$X_SERVER_PID" 2>/dev/null || true
  wait "$X_SERVER_PID" 2>/dev/null || true
  X_SERVER_PID=""
}
