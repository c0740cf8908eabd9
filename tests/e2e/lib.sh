# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the end-to-end tests: the real ovalith under a private Xvfb,
# driven through the X input path with xdotool.
#
# Usage, in a test script run as `bash some_test.sh /path/to/ovalith`:
#   set -euo pipefail
#   source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
#   e2e_init "$@"              # private X server (tests/x_server.sh), temp root,
#                             # the controls' places, cleanup on exit
#   new_workdir               # fresh $WORK holding a copy of the program
#   start_ovalith             # starts it in $WORK (cwd too), waits for its window
#                             # (start_ovalith ARGS... passes arguments on)
#   click_key 5; click_key ENTER; click_key 3; click_key +
#   close_with_button         # clicks the close box, waits for the exit
#   expect_file_bytes "$WORK/tape.hxx" '\xBB 05 \r\n+ 03 \r\n08 \r\n'
# With E2E_WM=openbox in the environment, e2e_init also starts the openbox
# window manager on the private display, as a desktop has one.
# More: click_at X Y (window-relative), right_click_at X Y, press KEY...
# (keyboard, to the focused window), drag_from X Y DX DY, open_menu_at X Y or open_menu_on NAME,
# then menu_choose INDEX COUNT,
# window_geometry (sets WIN_X WIN_Y WIN_W WIN_H), fail MESSAGE,
# launch_ovalith ARGS... (starts the program, waits for no window).
# Key names for click_key: 0-9 A-F . ENTER AND OR XOR NOT HEX DEC BIN OCT
# + - × ÷ (or PLUS MINUS MUL DIV) ± STO RCL CLR (the orange C) BACK QUIT
# CLOSE TRAY ONTOP MIN SPIN_UP SPIN_DOWN RADIO_HEX RADIO_DEC RADIO_BIN
# RADIO_OCT CHECKBOX TAPE EDITX MREGS, or a control's object name. Their
# places come from the real window (tests/e2e/control_centres.cpp), which
# e2e_init asks once.

E2E_STEP_DELAY=${E2E_STEP_DELAY:-0.15}   # seconds between input events
E2E_TIMEOUT=${E2E_TIMEOUT:-30}           # seconds to wait for a window or an exit

source "$(dirname "${BASH_SOURCE[0]}")/../x_server.sh"

E2E_ROOT=""
DBUS_PID=""
ATSPI_PID=""
WESTON_PID=""
WM_PID=""
TRAY_PID=""
# Extra NAME=VALUE settings for the program's environment.
E2E_ENV=()
OVALITH_PID=""
# Further copies of the program that a test started; killed at the end.
OTHER_PIDS=""
OVALITH_WIN=""
OVALITH_BIN=""
WORK=""
_last_click=""

fail() {
  echo "FAIL: $*" >&2
  if [ -n "$WORK" ] && [ -s "$E2E_ROOT/ovalith.log" ]; then
    echo "--- program output:" >&2
    tail -n 20 "$E2E_ROOT/ovalith.log" >&2
  fi
  exit 1
}

note() { echo "# $*"; }

_e2e_cleanup() {
  local rc=$? pid
  for pid in $OVALITH_PID $OTHER_PIDS; do
    kill -0 "$pid" 2>/dev/null || continue
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # The accessibility bus's own daemon and registry first, then the launcher.
  [ -n "$ATSPI_PID" ] && for pid in $(pgrep -P "$ATSPI_PID" 2>/dev/null || true); do
    kill "$pid" 2>/dev/null || true
  done
  # ... and give the launcher a moment to reap them.
  [ -n "$ATSPI_PID" ] && sleep 0.3
  for pid in $TRAY_PID $WM_PID $WESTON_PID $ATSPI_PID $DBUS_PID; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  x_server_stop
  if [ -n "$E2E_ROOT" ]; then
    if [ "$rc" -ne 0 ] && [ -n "${E2E_KEEP_ON_FAILURE:-}" ]; then
      echo "kept $E2E_ROOT" >&2
    else
      rm -rf "$E2E_ROOT"
    fi
  fi
  exit "$rc"
}

# e2e_init PATH_TO_OVALITH: checks the tools, starts Xvfb on a free display.
e2e_init() {
  [ $# -ge 1 ] || fail "usage: $0 PATH_TO_OVALITH"
  OVALITH_BIN="$(realpath "$1")"
  [ -x "$OVALITH_BIN" ] || fail "not an executable: $1"
  local tool
  for tool in Xvfb xdotool xwininfo cmp od; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool (scripts/deps.sh installs it)"
  done
  E2E_ROOT="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-e2e.XXXXXX")"
  trap _e2e_cleanup EXIT
  trap 'exit 130' INT TERM
  read_control_centres
  start_x_server
  case "${E2E_WM:-}" in
    "") ;;
    openbox) start_window_manager ;;
    *) fail "unknown E2E_WM: $E2E_WM" ;;
  esac
}

# read_control_centres: the window's controls and their centres, from the
# real window built on the offscreen platform (tests/e2e/control_centres.cpp),
# into $E2E_ROOT/controls for key_centre. The program is found in
# $OVALITH_CONTROL_CENTRES (CTest sets it), else in the build folder of the
# ovalith under test.
read_control_centres() {
  local tool=${OVALITH_CONTROL_CENTRES:-$(dirname "$OVALITH_BIN")/tests/e2e/control_centres}
  [ -x "$tool" ] || fail "missing $tool (cmake --build BUILD_DIR --target control_centres; OVALITH_CONTROL_CENTRES names it)"
  mkdir -p "$E2E_ROOT/controls-home"
  env -i PATH="$PATH" HOME="$E2E_ROOT/controls-home" TMPDIR="$E2E_ROOT" LANG=C.UTF-8 \
    "$tool" >"$E2E_ROOT/controls" 2>"$E2E_ROOT/controls.log" ||
    { cat "$E2E_ROOT/controls.log" >&2; fail "control_centres failed"; }
}

# start_x_server: a private Xvfb on a free display, which DISPLAY then names
# (also to start a new one after a test ended the last); X_SERVER_PID is its
# process id.
start_x_server() {
  X_SERVER_TIMEOUT=$E2E_TIMEOUT x_server_start "$E2E_ROOT" -screen 0 1024x768x24 -noreset ||
    fail "Xvfb did not start"
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    xdpyinfo_ok && break
    sleep 0.1
  done
  xdpyinfo_ok || fail "X server $DISPLAY does not answer"
}

# start_window_manager: openbox with its stock settings (and a home of its
# own), managing the private display until it is stopped by process id.
start_window_manager() {
  local i
  command -v openbox >/dev/null || fail "missing openbox (scripts/deps.sh test installs it)"
  command -v xprop >/dev/null || fail "missing tool: xprop (scripts/deps.sh installs x11-utils)"
  mkdir -p "$E2E_ROOT/wm-home"
  HOME="$E2E_ROOT/wm-home" openbox --sm-disable >"$E2E_ROOT/openbox.log" 2>&1 &
  WM_PID=$!
  # Managing once it names its check window on the root window.
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$WM_PID" 2>/dev/null || { cat "$E2E_ROOT/openbox.log" >&2; fail "openbox did not start"; }
    sleep 0.1
  done
  fail "openbox did not take the display"
}

# start_accessibility_bus: a private D-Bus session and the AT-SPI bus with its
# registry on it, as a desktop session with a screen reader has; the program
# started afterwards joins it. Both are stopped by process id on exit.
start_accessibility_bus() {
  local launcher=/usr/libexec/at-spi-bus-launcher i
  command -v dbus-daemon >/dev/null || fail "missing tool: dbus-daemon (scripts/deps.sh installs it)"
  [ -x "$launcher" ] || fail "missing $launcher (scripts/deps.sh installs at-spi2-core)"
  dbus-daemon --session --nofork --nopidfile --print-address=3 \
    3>"$E2E_ROOT/dbus.address" >"$E2E_ROOT/dbus.log" 2>&1 &
  DBUS_PID=$!
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ -s "$E2E_ROOT/dbus.address" ] && break
    sleep 0.1
  done
  [ -s "$E2E_ROOT/dbus.address" ] || fail "dbus-daemon reported no address"
  export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$E2E_ROOT/dbus.address")"
  # The launcher owns the accessibility bus and starts the registry on it.
  mkdir -p "$E2E_ROOT/atspi-runtime"
  chmod 700 "$E2E_ROOT/atspi-runtime"
  XDG_RUNTIME_DIR="$E2E_ROOT/atspi-runtime" "$launcher" --launch-immediately >"$E2E_ROOT/atspi.log" 2>&1 &
  ATSPI_PID=$!
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  E2E_ENV+=("DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
}

# start_weston [xwayland]: a private weston on its headless backend (no
# screen, no input device, no task bar, no notification area) on its own
# socket, $WAYLAND_SOCKET_NAME in $WAYLAND_RUNTIME; with "xwayland" also its
# XWayland module, whose X display (started at the first X client) is then
# $XWAYLAND_DISPLAY. A second call stops the first weston (by its process id).
start_weston() {
  local i
  command -v weston >/dev/null || fail "missing weston (scripts/deps.sh test installs it)"
  stop_weston
  WAYLAND_RUNTIME="$E2E_ROOT/wayland-runtime"
  WAYLAND_SOCKET_NAME="ovalith-test-$$-${1:-native}"
  XWAYLAND_DISPLAY=""
  mkdir -p "$WAYLAND_RUNTIME"
  chmod 700 "$WAYLAND_RUNTIME"
  local module=()
  if [ "${1:-}" = xwayland ]; then
    command -v Xwayland >/dev/null || fail "missing Xwayland (scripts/deps.sh test installs xwayland)"
    module=(--xwayland)
  fi
  XDG_RUNTIME_DIR="$WAYLAND_RUNTIME" weston --backend=headless-backend.so --use-pixman --no-config \
    --socket="$WAYLAND_SOCKET_NAME" --width=1024 --height=768 --idle-time=0 "${module[@]}" \
    >"$E2E_ROOT/weston-${1:-native}.log" 2>&1 &
  WESTON_PID=$!
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    if [ -S "$WAYLAND_RUNTIME/$WAYLAND_SOCKET_NAME" ]; then
      [ -z "${module[*]}" ] && return 0
      XWAYLAND_DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$E2E_ROOT/weston-xwayland.log")"
      [ -n "$XWAYLAND_DISPLAY" ] && return 0
    fi
    kill -0 "$WESTON_PID" 2>/dev/null || { tail -n 20 "$E2E_ROOT/weston-${1:-native}.log" >&2; fail "weston did not start"; }
    sleep 0.1
  done
  fail "weston made no socket${module[*]:+ or X display}"
}

stop_weston() {
  [ -n "$WESTON_PID" ] || return 0
  kill "$WESTON_PID" 2>/dev/null || true
  wait "$WESTON_PID" 2>/dev/null || true
  WESTON_PID=""
}

# start_tray: a notification area (trayer, a panel at the bottom right) on
# the private display, stopped by process id on exit; the program's tray
# icon embeds itself there.
start_tray() {
  local i
  command -v trayer >/dev/null || fail "missing trayer (scripts/deps.sh test installs it)"
  trayer --edge bottom --align right --widthtype request --height 24 >"$E2E_ROOT/trayer.log" 2>&1 &
  TRAY_PID=$!
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    xdotool search --class trayer >/dev/null 2>&1 && return 0
    kill -0 "$TRAY_PID" 2>/dev/null || { cat "$E2E_ROOT/trayer.log" >&2; fail "trayer did not start"; }
    sleep 0.1
  done
  fail "trayer showed no panel"
}

xdpyinfo_ok() { xdotool getmouselocation >/dev/null 2>&1; }

# new_workdir: a fresh $WORK with a copy of the program (it writes beside itself).
new_workdir() {
  WORK="$(mktemp -d "$E2E_ROOT/run.XXXXXX")"
  cp "$OVALITH_BIN" "$WORK/ovalith"
}

# start_ovalith [ARGS...]: runs $WORK/ovalith ARGS with $WORK as its current
# directory and $E2E_ROOT/home as its home, waits for the window and reads its place.
start_ovalith() {
  [ -n "$WORK" ] || new_workdir
  start_in "$WORK" ./ovalith "$@"
}

# start_in DIR COMMAND...: runs COMMAND (which ends in the program) in DIR
# with a clean environment and $E2E_ROOT/home as its home, then waits for
# the window.
start_in() {
  launch_in "$@"
  wait_for_window
}

# launch_ovalith [ARGS...]: starts $WORK/ovalith as start_ovalith does but
# waits for nothing; sets OVALITH_PID.
launch_ovalith() { launch_in "$WORK" ./ovalith "$@"; }

# launch_in DIR COMMAND...: start_in without the wait for the window.
launch_in() {
  local dir=$1 home="$E2E_ROOT/home"
  shift
  mkdir -p "$home/.local/share" "$home/.config" "$home/.cache" "$home/runtime"
  chmod 700 "$home/runtime"
  (
    cd "$dir"
    exec env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" \
      XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
      XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
      LANG=C.UTF-8 QT_QPA_PLATFORM=xcb "${E2E_ENV[@]}" "$@"
  ) >>"$E2E_ROOT/ovalith.log" 2>&1 &
  OVALITH_PID=$!
  _last_click=""
}

# main_window_id: the program's visible main window, if any (not its tray
# icon, which carries the same name while embedded in a notification area).
# Its title matches OVALITH_TITLE (a regular expression).
OVALITH_TITLE='^Ovalith$'
main_window_id() {
  local w width
  for w in $(xdotool search --all --onlyvisible --pid "$OVALITH_PID" --name "$OVALITH_TITLE" 2>/dev/null || true); do
    width="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p' || true)"
    [ "${width:-0}" -ge 100 ] && { echo "$w"; return 0; }
  done
  return 0
}

# wait_for_window: the program's visible window, or a failure after the timeout.
wait_for_window() {
  local i id
  OVALITH_WIN=""
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    kill -0 "$OVALITH_PID" 2>/dev/null || fail "ovalith exited before showing its window"
    id="$(main_window_id)"
    if [ -n "$id" ]; then
      OVALITH_WIN="$id"
      window_geometry
      # Let the first activation and the first paint run before any input
      # (E2E_WINDOW_SETTLE=0 types into a window that has just shown).
      sleep "${E2E_WINDOW_SETTLE:-0.3}"
      return 0
    fi
    sleep 0.1
  done
  fail "no visible window named Ovalith after ${E2E_TIMEOUT}s"
}

# window_geometry: WIN_X, WIN_Y (top left on the screen), WIN_W, WIN_H.
window_geometry() {
  local X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$OVALITH_WIN")"
  WIN_X=$X WIN_Y=$Y WIN_W=$WIDTH WIN_H=$HEIGHT
}

expect_window_size() {
  window_geometry
  [ "$WIN_W" = "$1" ] && [ "$WIN_H" = "$2" ] ||
    fail "window is ${WIN_W}x${WIN_H}, expected ${1}x${2}"
}

_pointer_to() {
  local ax=$((WIN_X + $1)) ay=$((WIN_Y + $2)) X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  # mousemove --sync waits for a motion, and there is none when the pointer
  # is already there.
  [ "$X,$Y" = "$ax,$ay" ] && return 0
  xdotool mousemove --sync "$ax" "$ay"
}

# click_at X Y [BUTTON]: a press and release at a window-relative point.
click_at() {
  local x=$1 y=$2 button=${3:-1}
  kill -0 "$OVALITH_PID" 2>/dev/null || fail "ovalith is not running (click at $x,$y)"
  # A second click on the same spot inside the double-click time would be a
  # double click, which some keys take as one.
  [ "$_last_click" = "$x,$y,$button" ] && sleep 0.7
  _pointer_to "$x" "$y"
  xdotool click "$button"
  _last_click="$x,$y,$button"
  sleep "$E2E_STEP_DELAY"
}

right_click_at() { click_at "$1" "$2" 3; }

# key_centre NAME: the window-relative centre of a control, from the list
# that control_centres printed at e2e_init. NAME is one of the key names
# above or a control's object name (BtnPlus, Memo1, RxSpinEdit1.up).
key_centre() {
  local name xy
  case "$1" in
    0 | 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | A | B | C | D | E | F) name="Btn$1" ;;
    .) name=BtnComma ;;
    ENTER) name=BtnEnter ;;
    AND | OR | XOR | NOT) name="Btn$1" ;;
    HEX) name=BtnHex ;;
    DEC) name=BtnDec ;;
    BIN) name=BtnBin ;;
    OCT) name=BtnOct ;;
    ÷ | DIV) name=BtnDiv ;;
    × | MUL) name=BtnMul ;;
    - | MINUS) name=BtnMinus ;;
    + | PLUS) name=BtnPlus ;;
    ± | PM) name=BtnEex ;;
    STO | 'M>S') name=BtnSTO ;;
    RCL | 'M<R') name=BtnRCL ;;
    CLR) name=ButtonClr ;;
    BACK) name=BtnBack ;;
    QUIT) name=BtnOn ;;
    CLOSE) name=ButtonX ;;
    MIN) name=ButtonMin ;;
    ONTOP) name=ButtonOnTop ;;
    TRAY) name=ButtonTray ;;
    SPIN_UP) name=RxSpinEdit1.up ;;
    SPIN_DOWN) name=RxSpinEdit1.down ;;
    RADIO_HEX) name=RadioButton1 ;;
    RADIO_DEC) name=RadioButton2 ;;
    RADIO_BIN) name=RadioButton3 ;;
    RADIO_OCT) name=RadioButton4 ;;
    CHECKBOX) name=CheckBox1 ;;
    TAPE) name=Memo1 ;;
    EDITX) name=EditX ;;
    MREGS) name=MRegs ;;
    *) name=$1 ;;
  esac
  xy="$(awk -v name="$name" '$1 == name { print $2, $3; exit }' "$E2E_ROOT/controls")"
  [ -n "$xy" ] || fail "unknown key name: $1"
  echo "$xy"
}

# click_key NAME...: clicks each named key in turn.
click_key() {
  local name xy
  for name in "$@"; do
    xy="$(key_centre "$name")" || exit 1
    # shellcheck disable=SC2086
    click_at $xy
  done
}

# press KEY...: keyboard keys (xdotool names: Return, Left, Delete, p, 5, ...)
# to the focused window, as a user types them.
press() {
  kill -0 "$OVALITH_PID" 2>/dev/null || fail "ovalith is not running (keys $*)"
  if [ "$(xdotool getwindowfocus 2>/dev/null || true)" != "$OVALITH_WIN" ]; then
    xdotool windowfocus --sync "$OVALITH_WIN" || fail "cannot focus the window"
  fi
  local key
  for key in "$@"; do
    xdotool key "$key"
    sleep "$E2E_STEP_DELAY"
  done
}

wait_idle() { sleep "${1:-0.4}"; }

# wait_until_quiet: waits until the program has used no processor time for
# half a second (it has worked through whatever input backed up).
wait_until_quiet() {
  local before now i
  before="$(awk '{print $14 + $15}' "/proc/$OVALITH_PID/stat")"
  for ((i = 0; i < E2E_TIMEOUT * 4; i++)); do
    sleep 0.5
    now="$(awk '{print $14 + $15}' "/proc/$OVALITH_PID/stat")"
    [ "$now" = "$before" ] && return 0
    before=$now
  done
  fail "ovalith still busy after ${E2E_TIMEOUT}s"
}

# drag_from X Y DX DY: press at a window-relative point, move by DX,DY in
# steps with the button held, release.
drag_from() {
  local x=$((WIN_X + $1)) y=$((WIN_Y + $2)) i
  xdotool mousemove --sync "$x" "$y"
  xdotool mousedown 1
  sleep 0.1
  for i in 1 2 3 4; do
    xdotool mousemove --sync $((x + $3 * i / 4)) $((y + $4 * i / 4))
    sleep 0.05
  done
  xdotool mouseup 1
  _last_click=""
  sleep 0.3
}

# Visible windows of the program besides the main window that lie above
# everything (popup menus; not the tray icon embedded in a notification area).
_popup_windows() {
  local w info
  for w in $(xdotool search --all --onlyvisible --pid "$OVALITH_PID" --name '' 2>/dev/null | grep -vx "$OVALITH_WIN"); do
    info="$(xwininfo -id "$w" -all 2>/dev/null || true)"
    [[ $info == *"Override Redirect State: yes"* && $info == *"Parent window id:"*"(the root window)"* ]] && echo "$w"
  done
  return 0
}

# open_menu_at X Y: right click at a control, wait for its popup menu;
# sets MENU_WIN.
open_menu_at() {
  right_click_at "$1" "$2"
  local i
  MENU_WIN=""
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    MENU_WIN="$(_popup_windows)"
    MENU_WIN=${MENU_WIN%%$'\n'*}
    [ -n "$MENU_WIN" ] && return 0
    sleep 0.1
  done
  fail "no popup menu opened at $1,$2"
}

# open_menu_on NAME: open_menu_at the centre of a named control (TAPE, EDITX, MREGS).
open_menu_on() {
  local xy
  xy="$(key_centre "$1")" || exit 1
  # shellcheck disable=SC2086
  open_menu_at $xy
}

# menu_choose INDEX COUNT: clicks item INDEX (from 0) of the open menu of
# COUNT equal-height items, then waits for the menu to close.
menu_choose() {
  local index=$1 count=$2 X Y WIDTH HEIGHT WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$MENU_WIN")"
  local ax=$((X + WIDTH / 2))
  local ay=$((Y + (2 * index + 1) * HEIGHT / (2 * count)))
  xdotool mousemove --sync "$ax" "$ay"
  sleep "$E2E_STEP_DELAY"
  xdotool click 1
  _last_click=""
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ -z "$(_popup_windows)" ] && { sleep "$E2E_STEP_DELAY"; return 0; }
    sleep 0.1
  done
  fail "the popup menu did not close after choosing item $index"
}

# wait_exit [SECONDS]: waits for the program to end; sets OVALITH_RC.
wait_exit() {
  local limit=${1:-$E2E_TIMEOUT} i
  for ((i = 0; i < limit * 10; i++)); do
    if ! kill -0 "$OVALITH_PID" 2>/dev/null; then
      OVALITH_RC=0
      wait "$OVALITH_PID" || OVALITH_RC=$?
      OVALITH_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "ovalith still running ${limit}s after the close request"
}

# dismiss_box: waits for a message box of the program (a visible window other
# than its main window) and presses Return in it.
dismiss_box() {
  local i w
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    for w in $(xdotool search --all --onlyvisible --pid "$OVALITH_PID" --name '.' 2>/dev/null || true); do
      [ "$w" = "$OVALITH_WIN" ] && continue
      xdotool windowfocus --sync "$w" 2>/dev/null || true
      xdotool key --clearmodifiers Return
      return 0
    done
    sleep 0.1
  done
  fail "no message box appeared"
}

# close_with_button [SECONDS]: the title bar's close box, then the exit.
close_with_button() {
  click_key CLOSE
  wait_exit "${1:-$E2E_TIMEOUT}"
  [ "$OVALITH_RC" -eq 0 ] || fail "ovalith exited with status $OVALITH_RC"
}

# expect_file_bytes FILE EXPECTED: FILE holds exactly the bytes of
# `printf '%b' EXPECTED` (so \xBB, \r, \n are escapes).
expect_file_bytes() {
  local file=$1 expected="$E2E_ROOT/expected.bin"
  printf '%b' "$2" >"$expected"
  [ -f "$file" ] || fail "missing file $file"
  if ! cmp -s "$file" "$expected"; then
    echo "--- expected $(basename "$file"):" >&2
    od -An -c "$expected" | tail -n 40 >&2
    echo "--- got:" >&2
    od -An -c "$file" | tail -n 40 >&2
    fail "$(basename "$file") differs from the expected bytes"
  fi
}

# expect_file_line FILE TEXT: one whole line (without CR LF) equal to TEXT.
expect_file_line() {
  local file=$1 line=$2
  [ -f "$file" ] || fail "missing file $file"
  tr -d '\r' <"$file" | grep -qxF -- "$line" || {
    od -An -c "$file" | head -n 40 >&2
    fail "$(basename "$file") has no line '$line'"
  }
}

# The sixteen register lines, with one optional value: register_lines [DIGIT VALUE]
register_lines() {
  local d out=""
  for d in 0 1 2 3 4 5 6 7 8 9 A B C D E F; do
    if [ "$d" = "${1:-}" ]; then out+="M$d = $2\r\n"; else out+="M$d = \r\n"; fi
  done
  printf '%s' "$out"
}
