#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keyboard latency of the real window: runs bench/keyboard_latency on a private
# X server and prints the median and p90 from key release to repainted entry
# line. Target: median under 5 ms.
#
#   bash bench/keyboard_latency.sh [BUILD_DIR] [KEYS]
#
# BUILD_DIR (default build/) must hold bench/keyboard_latency
# (cmake --build BUILD_DIR --target keyboard_latency). KEYS defaults to 200.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build}")"
keys="${2:-200}"
program="$build/bench/keyboard_latency"
[ -x "$program" ] || { echo "missing $program: cmake --build $build --target keyboard_latency" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (scripts/deps.sh installs it)" >&2; exit 1; }

source "$root/tests/x_server.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-bench.XXXXXX")"
cleanup() {
  x_server_stop
  rm -rf "$work"
}
trap cleanup EXIT

x_server_start "$work" -screen 0 1024x768x24 -noreset

mkdir -p "$work/home/runtime"
chmod 700 "$work/home/runtime"
env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" \
  XDG_RUNTIME_DIR="$work/home/runtime" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
  "$program" "$keys"
