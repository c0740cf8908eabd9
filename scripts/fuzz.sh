#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the four file readers (tape.hxx, memory.hxx, parm.hxx, Ovalith.ini)
# and the session journal:
# builds their libFuzzer targets with clang, AddressSanitizer and UBSan into
# build-fuzz/, then runs each for SECONDS (default 60), two at a time, from
# the seed corpus in tests/fuzz/corpus. Inputs found on the way collect in
# build-fuzz/corpus/; a crash or a broken invariant fails the run and leaves
# the input in build-fuzz/artifacts/.
# Usage: scripts/fuzz.sh [SECONDS]     (a long run: scripts/fuzz.sh 3600)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(tape_file_fuzzer memory_file_fuzzer parm_file_fuzzer settings_file_fuzzer journal_fuzzer)

# The "fuzz" presets: clang, RelWithDebInfo, every fuzz target.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
mkdir -p build-fuzz/artifacts

run_target() {
  local name=$1 seconds=$2
  mkdir -p "build-fuzz/corpus/$name"
  if "build-fuzz/tests/fuzz/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$name-" \
    "build-fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"build-fuzz/$name.log" 2>&1; then
    echo "$name: $(grep -m1 'stat::number_of_executed_units' "build-fuzz/$name.log" | awk '{print $2}') inputs, no failure"
  else
    echo "$name: FAILED"
    tail -n 40 "build-fuzz/$name.log"
    return 1
  fi
}
export -f run_target
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c "run_target {} $seconds"
