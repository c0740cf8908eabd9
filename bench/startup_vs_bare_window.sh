#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and peak memory of the real ovalith against a bare Qt window
# of the same size with as many widgets (bench/bare_window.cpp), in one run on
# one private X server, printed as medians and ratios.
#
#   bash bench/startup_vs_bare_window.sh [BUILD_DIR] [RUNS] [bus]
#
# BUILD_DIR (default build/) must hold ovalith, bench/bare_window and
# bench/first_paint_watch (cmake --build BUILD_DIR --target ovalith
# bare_window first_paint_watch). RUNS defaults to 15.
# Both programs start as on a bare X server: no session bus is named, none
# listens at the user's bus socket, and no dbus-launch is installed on the
# machines the targets were set on. With "bus" as the third argument both
# get a private session bus (dbus-daemon), as in a desktop session.
# Start-up: from the program's exec until its window's pixels are on the
# screen (the X server's root is black; the window counts as painted once
# 90% of its 300x385 pixels are not black). bench/first_paint_watch.cpp
# looks at the screen each time the X server reports a drawing, so the time
# is exact to about a millisecond and the watcher takes no processor time
# while the program starts.
# Memory: the peak resident set (VmHWM) one second after the first paint.
# Targets: time at most 1.15x (the median of the paired ratios) and peak
# memory at most 1.2x the bare window's.
# Besides the ratio of the medians it prints the median of the ratios of
# each run's pair, which a load that drifts during the runs sways less, and
# how fast each processor runs one fixed loop before and after: where they
# differ much, compare builds only in one sitting.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
runs="${2:-15}"
session_bus="${3:-}"
case "$session_bus" in "" | bus) ;; *) echo "the third argument is \"bus\" or nothing" >&2; exit 2 ;; esac
ovalith_bin="$build/ovalith"
bare_bin="$build/bench/bare_window"
watch_bin="$build/bench/first_paint_watch"
for program in "$ovalith_bin" "$bare_bin" "$watch_bin"; do
  [ -x "$program" ] || {
    echo "missing $program: cmake --build $build --target ovalith bare_window first_paint_watch" >&2
    exit 1
  }
done
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/deps.sh installs it)" >&2; exit 1; }
command -v python3 >/dev/null || { echo "python3 is missing" >&2; exit 1; }

source "$root/tests/x_server.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-bench.XXXXXX")"
bus_pid=""
cleanup() {
  if [ -n "$bus_pid" ]; then
    pkill -P "$bus_pid" 2>/dev/null || true   # what the bus started (the accessibility bus)
    kill "$bus_pid" 2>/dev/null || true
    wait "$bus_pid" 2>/dev/null || true
  fi
  x_server_stop
  rm -rf "$work"
}
trap cleanup EXIT

x_server_start "$work" -screen 0 640x480x24 -br -noreset
display=$DISPLAY

# Each program is run from a copy in an empty folder, as on a first run.
mkdir -p "$work/ovalith" "$work/bare" "$work/home/runtime"
chmod 700 "$work/home/runtime"
bus_address=""
if [ "$session_bus" = bus ]; then
  command -v dbus-daemon >/dev/null || { echo "dbus-daemon is missing (scripts/deps.sh test installs it)" >&2; exit 1; }
  # Started with the runs' own runtime folder and display, so that it keeps
  # nothing in the caller's.
  XDG_RUNTIME_DIR="$work/home/runtime" DISPLAY="$display" \
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus.address" >/dev/null 2>&1 &
  bus_pid=$!
  for ((i = 0; i < 100; i++)); do
    [ -s "$work/bus.address" ] && break
    sleep 0.1
  done
  bus_address="$(head -n1 "$work/bus.address")"
  [ -n "$bus_address" ] || { echo "dbus-daemon reported no address" >&2; exit 1; }
fi
cp "$ovalith_bin" "$work/ovalith/"
cp "$bare_bin" "$work/bare/"

python3 - "$display" "$work" "$runs" "$watch_bin" "$bus_address" <<'PY'
import os, statistics, subprocess, sys

display, work, runs, watch, bus = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
home = os.path.join(work, "home")
env = {
    "PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": display, "HOME": home,
    "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config"),
    "XDG_CACHE_HOME": os.path.join(home, "cache"), "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
    "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb",
}
if bus:
    env["DBUS_SESSION_BUS_ADDRESS"] = bus

def one_run(folder, program):
    for name in os.listdir(folder):          # a first run every time
        if name != program:
            os.remove(os.path.join(folder, name))
    out = subprocess.run([watch, "300", "385", "./" + program], cwd=folder, env=env, check=True,
                         stdout=subprocess.PIPE, text=True, timeout=60).stdout
    ms, kib = out.split()
    return float(ms) / 1000, int(kib)

programs = {"ovalith": os.path.join(work, "ovalith"), "bare_window": os.path.join(work, "bare")}
results = {name: ([], []) for name in programs}
for name, folder in programs.items():        # warm the file cache first
    one_run(folder, name)
def processor_speeds():
    # The time of one fixed loop on each processor. Virtual machines' processors
    # can differ (one taking 2-3x as long as the other, and which one changes
    # over minutes); a start's time then depends on where its threads run.
    speeds = []
    for cpu in sorted(os.sched_getaffinity(0)):
        code = ("import os,time; os.sched_setaffinity(0, {%d}); t=time.perf_counter()\n"
                "for i in range(2000000): pass\nprint(time.perf_counter()-t)") % cpu
        out = subprocess.run([sys.executable, "-c", code], stdout=subprocess.PIPE, text=True, check=True).stdout
        speeds.append(f"{float(out):.2f}")
    return " / ".join(speeds)

speeds_before = processor_speeds()
names = list(programs)
for run in range(runs):                      # alternate, so load drifts hit both alike,
    for name in (names if run % 2 == 0 else names[::-1]):  # and each goes first half the time
        t, m = one_run(programs[name], name)
        results[name][0].append(t)
        results[name][1].append(m)
speeds_after = processor_speeds()

med = {name: (statistics.median(ts), statistics.median(ms)) for name, (ts, ms) in results.items()}
for name in programs:
    t, m = med[name]
    print(f"{name:12s} first paint {t * 1000:7.1f} ms (median of {runs}), peak RSS {m / 1024:6.1f} MiB")
time_ratio = med["ovalith"][0] / med["bare_window"][0]
mem_ratio = med["ovalith"][1] / med["bare_window"][1]
print(f"ratio        time {time_ratio:.2f}x (target <= 1.15), memory {mem_ratio:.2f}x (target <= 1.20)")
paired = statistics.median(o / b for o, b in zip(results["ovalith"][0], results["bare_window"][0]))
print(f"paired       time {paired:.2f}x (median of the {runs} runs' own ratios)")
print(f"processors   a fixed loop takes {speeds_before} s before the runs, {speeds_after} s after (one per processor)")
PY
