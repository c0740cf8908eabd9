#!/usr/bin/env bash
# Configures and builds into build/ (Release).
#   bash scripts/build.sh       the program alone (a new build/ leaves the tests out)
#   bash scripts/build.sh all   the program, every test and every benchmark
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "")
    testing=()
    [ -f build/CMakeCache.txt ] || testing=(-DBUILD_TESTING=OFF)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "${testing[@]}" >/dev/null
    cmake --build build --target ovalith -j"$(nproc)"
    ;;
  all)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
    cmake --build build -j"$(nproc)"
    ;;
  *) echo "usage: $0 [all]" >&2; exit 2 ;;
esac
