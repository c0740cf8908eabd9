#!/usr/bin/env bash
# Fresh machine to test results: install packages, build, run every test
# (engine, window on the offscreen platform, end to end under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
bash scripts/build.sh all
cd build
ctest --output-on-failure -j"$(nproc)"
