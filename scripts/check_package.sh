#!/usr/bin/env bash
# Makes the Debian package and checks it as a user meets it: lintian, then
# apt-get install, the installed files, one calculation with the installed
# program under Xvfb, and apt-get remove. Installs and removes the package
# system-wide, so it needs root (CI runs it after scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test package
bash scripts/package.sh
# The end-to-end helpers find the window's controls through control_centres.
cmake --build --preset release --target control_centres -j"$(nproc)"
export OVALITH_CONTROL_CENTRES="$PWD/build/tests/e2e/control_centres"
deb="$(ls build/ovalith_*_"$(dpkg --print-architecture)".deb)"
echo "--- $deb: $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends
echo "--- lintian (informational tags too; errors fail)"
lintian --fail-on error --display-info "$deb"
bash tests/install/installed_package_test.sh "$deb"
