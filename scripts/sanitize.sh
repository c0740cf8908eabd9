#!/usr/bin/env bash
# Builds the engine, persistence and window tests with AddressSanitizer and
# UBSan into build-asan/ and runs them (the end-to-end tests drive the real
# program and run in the normal build). Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOVALITH_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)"
cd build-asan
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=0:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --output-on-failure -j"$(nproc)" -E '^e2e_'
