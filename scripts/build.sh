#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds into build/ (Release), through the presets of
# CMakePresets.json, with the hardening flags the Debian package is built
# with (dpkg-buildflags, hardening=+all: stack protector, fortified libc
# calls, full RELRO with immediate binding, PIE; plus stack-clash protection
# and the control-flow protection instructions, as debian/rules adds them).
#   bash scripts/build.sh       the program alone (a new build/ leaves the tests
#                               out: preset "release"; an existing one keeps its set-up)
#   bash scripts/build.sh all   the program, every test and every benchmark (preset "test")
set -euo pipefail
cd "$(dirname "$0")/.."
flags=()
if command -v dpkg-buildflags >/dev/null; then
  # The optimisation stays the preset's (Release: -O3, no debug information).
  buildflag() {
    DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP="-g -O2" \
      DEB_CXXFLAGS_MAINT_APPEND="-fstack-clash-protection -fcf-protection" dpkg-buildflags --get "$1"
  }
  flags=(-DCMAKE_CXX_FLAGS="$(buildflag CPPFLAGS) $(buildflag CXXFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(buildflag LDFLAGS)")
else
  echo "build.sh: dpkg-buildflags (dpkg-dev) is missing; building without the hardening flags" >&2
fi
case "${1:-}" in
  "")
    if [ -f build/CMakeCache.txt ]; then
      cmake build "${flags[@]}" >/dev/null
    else
      cmake --preset release "${flags[@]}" >/dev/null
    fi
    cmake --build --preset release -j"$(nproc)"
    ;;
  all)
    cmake --preset test "${flags[@]}" >/dev/null
    cmake --build --preset test -j"$(nproc)"
    ;;
  *) echo "usage: $0 [all]" >&2; exit 2 ;;
esac
