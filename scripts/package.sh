#!/usr/bin/env bash
# Makes the Debian package build/ovalith_VERSION_ARCH.deb: installs the
# packaging tools, builds the program, runs CPack.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh package
bash scripts/build.sh
cd build
cpack -G DEB
