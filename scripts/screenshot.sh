#!/usr/bin/env bash
# Starts the built calculator under a virtual X server in an empty folder,
# waits for its window, keys a short calculation and writes
# docs/screenshot.png (the window only).
# Usage: scripts/screenshot.sh [path/to/ovalith] [output.png]
set -euo pipefail

if [ "${1:-}" = "--inside-x" ]; then
  # Second stage, inside the X server: $2 is the work folder, $3 the picture.
  work="$2" output="$3"
  cd "$work"
  ./ovalith & pid=$!
  id=""
  for _ in $(seq 1 100); do
    id="$(xdotool search --name '^Ovalith$' 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  if [ -z "$id" ]; then echo "no Ovalith window appeared" >&2; kill "$pid"; exit 1; fi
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
  exit 0
fi

root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$(realpath "${1:-$root/build/ovalith}")"
output="$(realpath -m "${2:-$root/docs/screenshot.png}")"
mkdir -p "$(dirname "$output")"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The program keeps its files beside the executable: run a copy from the temp folder.
cp "$binary" "$work/ovalith"

xvfb-run -a -s "-screen 0 640x700x24" "$(realpath "$0")" --inside-x "$work" "$output"
echo "wrote $output"
