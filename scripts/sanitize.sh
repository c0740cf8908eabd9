#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the engine, persistence and window tests with AddressSanitizer and
# UBSan, assertions on (no NDEBUG), into build-asan/ and runs every test but
# those labelled e2e (the end-to-end tests drive the real program and run in
# the normal build). Any sanitizer report fails the run. The "asan" presets
# of CMakePresets.json hold the options, the label filter and ASAN_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"
