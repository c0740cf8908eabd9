#!/usr/bin/env bash
# Configures and builds into build/ (Release), through the presets of
# CMakePresets.json.
#   bash scripts/build.sh       the program alone (a new build/ leaves the tests
#                               out: preset "release"; an existing one keeps its set-up)
#   bash scripts/build.sh all   the program, every test and every benchmark (preset "test")
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "")
    [ -f build/CMakeCache.txt ] || cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)"
    ;;
  all)
    cmake --preset test >/dev/null
    cmake --build --preset test -j"$(nproc)"
    ;;
  *) echo "usage: $0 [all]" >&2; exit 2 ;;
esac
