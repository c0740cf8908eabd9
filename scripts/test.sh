#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh machine to test results: install packages, build, run every test
# (engine, window on the offscreen platform, end to end under Xvfb) through
# the "test" presets of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
bash scripts/build.sh all
ctest --preset test -j"$(nproc)"
