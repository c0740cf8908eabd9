#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Finding the session bus on X11 where the desktop names none. With no bus at
# the user's bus socket and no dbus-launch installed, the program starts no
# other process (the bus library would fork to run the missing dbus-launch);
# with a dbus-launch installed the library still runs it; with a bus at the
# user's socket ($XDG_RUNTIME_DIR/bus) the program joins that bus.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"
command -v strace >/dev/null || fail "missing tool: strace (scripts/deps.sh test installs it)"
command -v dbus-daemon >/dev/null || fail "missing tool: dbus-daemon (scripts/deps.sh test installs it)"
RUNTIME="$E2E_ROOT/home/runtime"

# visible_window: whether any visible window named Ovalith is on the display
# (under strace the program is not the process the helpers know).
visible_window() {
  local i
  for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
    [ -n "$(xdotool search --all --onlyvisible --name "$OVALITH_TITLE" 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  return 1
}

# 1. No bus, no dbus-launch: no process started, the window as always.
launcher_folders=(/usr/bin /bin)
installed=""
for folder in "${launcher_folders[@]}"; do
  [ -x "$folder/dbus-launch" ] && installed="$folder/dbus-launch"
done
if [ -n "$installed" ]; then
  note "skipped the start without dbus-launch: $installed is installed here"
else
  new_workdir
  E2E_ENV=(PATH=/usr/bin:/bin)
  launch_in "$WORK" strace -f -qq -e trace=process -o "$E2E_ROOT/strace.log" ./ovalith
  visible_window || fail "no window under strace"
  sleep 0.5
  # End the program (strace's child), then strace.
  pkill -TERM -P "$OVALITH_PID" -x ovalith || true
  wait_exit 10
  grep -q 'execve("./ovalith"' "$E2E_ROOT/strace.log" || fail "strace did not see the program start"
  # A new process is a clone without CLONE_THREAD (or a fork); a thread is not.
  started="$(grep -E 'clone3?\(|fork\(' "$E2E_ROOT/strace.log" | grep -v CLONE_THREAD || true)"
  [ -z "$started" ] || fail "the program started a process without a bus to find: $started"
  ! grep -q 'dbus-launch' "$E2E_ROOT/strace.log" || fail "the program looked for dbus-launch"
  note "no bus and no dbus-launch: no process started"
fi

# 2. A dbus-launch installed (one that only says it ran): the library runs it.
mkdir -p "$E2E_ROOT/launcher"
cat >"$E2E_ROOT/launcher/dbus-launch" <<SH
#!/bin/sh
echo "\$*" >>"$E2E_ROOT/launcher/ran"
exit 1
SH
chmod +x "$E2E_ROOT/launcher/dbus-launch"
new_workdir
E2E_ENV=("PATH=$E2E_ROOT/launcher:/usr/bin:/bin")
start_ovalith
grep -q -- '--autolaunch' "$E2E_ROOT/launcher/ran" 2>/dev/null ||
  fail "with a dbus-launch installed, the bus library did not run it"
close_with_button
note "dbus-launch installed: run as before ($(head -c 60 "$E2E_ROOT/launcher/ran"))"

# 3. A bus at the user's bus socket: the program joins it.
dbus-daemon --session --address="unix:path=$RUNTIME/bus" --nofork --nopidfile --print-address=3 \
  3>"$E2E_ROOT/user_bus.address" >"$E2E_ROOT/user_bus.log" 2>&1 &
OTHER_PIDS="$!"
for ((i = 0; i < E2E_TIMEOUT * 10; i++)); do
  [ -S "$RUNTIME/bus" ] && [ -s "$E2E_ROOT/user_bus.address" ] && break
  sleep 0.1
done
[ -S "$RUNTIME/bus" ] || fail "the user's bus did not start"
new_workdir
E2E_ENV=(PATH=/usr/bin:/bin)
start_ovalith
joined=""
names="$(dbus-send --bus="unix:path=$RUNTIME/bus" --print-reply --dest=org.freedesktop.DBus \
  /org/freedesktop/DBus org.freedesktop.DBus.ListNames | sed -n 's/.*string "\(:[^"]*\)".*/\1/p')"
for name in $names; do
  pid="$(dbus-send --bus="unix:path=$RUNTIME/bus" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
    sed -n 's/.*uint32 //p' || true)"
  if [ "$pid" = "$OVALITH_PID" ]; then joined="$name"; fi
done
[ -n "$joined" ] || fail "the program did not join the bus at the user's bus socket"
close_with_button
note "a bus at the user's bus socket: joined as $joined"
