#!/usr/bin/env bash
# Makes the Debian package build/ovalith_VERSION_ARCH.deb: installs the
# packaging tools, builds the program, then the "package" target (CPack's
# DEB generator, cmake/package.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
bash scripts/build.sh
cmake --build --preset package -j"$(nproc)"
