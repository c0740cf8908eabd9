#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built calculator under a private X server (tests/x_server.sh) in
# an empty folder, waits for its window, keys a short calculation and writes
# docs/screenshot.png (the window only).
# Usage: scripts/screenshot.sh [path/to/ovalith] [output.png]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath "${1:-$root/build/ovalith}")"
output="$(realpath -m "${2:-$root/docs/screenshot.png}")"
mkdir -p "$(dirname "$output")"
source "$root/tests/x_server.sh"

work="$(mktemp -d)"
pid=""
cleanup() {
  [ -z "$pid" ] || { kill -KILL "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  x_server_stop
  rm -rf "$work"
}
trap cleanup EXIT
# The program keeps its files beside the executable: run a copy from the temp folder.
mkdir -p "$work/run" "$work/x"
cp "$binary" "$work/run/ovalith"
x_server_start "$work/x" -screen 0 640x700x24

cd "$work/run"
./ovalith & pid=$!
id=""
for _ in $(seq 1 100); do
  id="$(xdotool search --name '^Ovalith$' 2>/dev/null | head -n1 || true)"
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "no Ovalith window appeared" >&2; exit 1; }
sleep 1  # let the first paint finish
# A short calculation through the keyboard map, so the tape shows lines.
xdotool windowfocus --sync "$id" 2>/dev/null || true
for key in 1 2 Return 3 a p 7 Return 2 t; do
  xdotool key --delay 120 "$key"
  sleep 0.15
done
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$id")"
/usr/bin/python3 - "$output" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY'
import os, sys
from PIL import ImageGrab
out, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:])
ImageGrab.grab(bbox=(x, y, x + w, y + h), xdisplay=os.environ["DISPLAY"]).save(out)
PY
# Ends as a close does: the program saves its files into the work folder.
kill -TERM "$pid"
wait "$pid" || true
pid=""
echo "wrote $output"
