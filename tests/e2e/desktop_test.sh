#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a desktop with a window manager (openbox unless E2E_WM names
# another): only a drag on the background or the title bar moves it; the
# tape, the register list and the entry line keep their presses and menus;
# quick clicks move nothing and lose no key; stay on top, minimise and the
# tray key reach the window manager.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export E2E_WM=${E2E_WM:-openbox}
e2e_init "$@"
start_tray

expect_place() {
  window_geometry
  [ "$WIN_X,$WIN_Y" = "$1" ] || fail "$2: the window is at $WIN_X,$WIN_Y, expected $1"
}

net_wm_state() { xprop -id "$OVALITH_WIN" _NET_WM_STATE 2>/dev/null || true; }

new_workdir
start_ovalith
click_key 5 ENTER 3 +
window_geometry
place="$WIN_X,$WIN_Y"

# A drag in the tape selects its text; the window stays. A letter that
# presses no key then replaces the selection.
drag_from 20 45 250 105
expect_place "$place" "drag in the tape"
press w

# Each control's own menu opens at a right click: the tape's sixth item
# (Symbol), the entry line's third (Left), the register list's Clear.
open_menu_on TAPE
menu_choose 5 6
open_menu_on EDITX
menu_choose 2 3
click_key CHECKBOX
expect_window_size 300 610
open_menu_on MREGS
menu_choose 0 1
click_key CHECKBOX
# (The window manager may have moved the taller window to fit the screen.)
window_geometry
place="$WIN_X,$WIN_Y"

# Quick clicks (press and release at once) on the title bar, on the
# background and on the switched-off + key: nothing moves and every digit
# that follows lands.
click_at 100 15
click_key 1 2 ENTER
click_at 8 200
click_key 3 +
click_key +
click_key 4 ENTER
expect_place "$place" "quick clicks"

# A drag on the title bar moves the window by the drag.
drag_from 100 15 60 40
expect_place "$(( ${place%,*} + 60 )),$(( ${place#*,} + 40 ))" "drag on the title bar"
place="$WIN_X,$WIN_Y"

# Stay on top is the window manager's state of the window.
click_key ONTOP
wait_idle
net_wm_state | grep -q _NET_WM_STATE_ABOVE || fail "stay on top: no _NET_WM_STATE_ABOVE ($(net_wm_state))"
click_key ONTOP
wait_idle
net_wm_state | grep -q _NET_WM_STATE_ABOVE && fail "stay on top off: _NET_WM_STATE_ABOVE still set"

# Minimised and restored from the window list, as a task bar would.
click_key MIN
wait_idle
net_wm_state | grep -q _NET_WM_STATE_HIDDEN || fail "the window is not minimised ($(net_wm_state))"
xdotool windowactivate --sync "$OVALITH_WIN" 2>/dev/null || true
wait_idle
net_wm_state | grep -q _NET_WM_STATE_HIDDEN && fail "the window did not come back from the window list"
expect_place "$place" "minimised and back"

# Hidden to the notification area and back by a click on its icon there.
click_key TRAY
wait_idle
[ -n "$(main_window_id)" ] &&
  fail "the tray key left the window shown"
icon="$(xdotool search --all --onlyvisible --pid "$OVALITH_PID" --name '' | grep -vx "$OVALITH_WIN" || true)"
icon=${icon%%$'\n'*}
[ -n "$icon" ] || fail "no tray icon in the notification area"
eval "$(xdotool getwindowgeometry --shell "$icon" | sed 's/^/ICON_/')"
xdotool mousemove --sync $((ICON_X + ICON_WIDTH / 2)) $((ICON_Y + ICON_HEIGHT / 2)) click 1
wait_idle
OVALITH_WIN="$(main_window_id)"
[ -n "$OVALITH_WIN" ] || fail "a click on the tray icon did not bring the window back"
expect_place "$place" "tray and back"
click_key 7 ENTER
close_with_button

# The selection replaced by "w"; quick clicks lost no digit (the second +
# rests); the radix suffix kept by Symbol.
expect_file_bytes "$WORK/tape.hxx" 'w\r
\xBB 12x \r
+ 03x \r
15x \r
\xBB 04x \r
\xBB 07x \r
'
expect_file_line "$WORK/Ovalith.ini" "Symbol1.Checked=TRUE"
expect_file_line "$WORK/Ovalith.ini" "Left1.Checked=TRUE"

# The "Division by zero" box is a modal dialog of the window, fixed in size,
# that asks for a close button and nothing to minimise or maximise (Motif
# functions close and move, decorations without those buttons).
new_workdir
start_ovalith
click_key 1 ENTER 0 ÷
box="$(xdotool search --sync --onlyvisible --name '^Error 0$' | head -n1)"
props="$(xprop -id "$box" _NET_WM_WINDOW_TYPE _NET_WM_STATE WM_TRANSIENT_FOR _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS)"
expect_prop() { grep -q "$1" <<<"$props" || fail "the division box: $2 ($props)"; }
expect_prop '_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG' "not a dialog"
expect_prop '_NET_WM_STATE_MODAL' "not modal"
expect_prop "WM_TRANSIENT_FOR(WINDOW): window id # $(printf '0x%x' "$OVALITH_WIN")" "not the window's"
motif="$(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$props")"
IFS=', ' read -r -a motif <<<"$motif"
(( (motif[1] & 0x19) == 0 && (motif[1] & 0x20) != 0 )) || fail "the division box asks for functions ${motif[1]}"
(( (motif[2] & 0x61) == 0 && (motif[2] & 0x08) != 0 )) || fail "the division box asks for decorations ${motif[2]}"
grep -q '_NET_WM_ACTION_MAXIMIZE\|_NET_WM_ACTION_RESIZE' <<<"$props" && fail "the division box can be resized ($props)"
xdotool windowfocus --sync "$box" key Return
wait_idle
xdotool search --onlyvisible --name '^Error 0$' >/dev/null && fail "Return did not close the division box"
close_with_button
echo "PASS desktop_test"
