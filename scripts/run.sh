#!/usr/bin/env bash
# Fresh machine to running calculator: install packages, build, start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
exec ./build/ovalith
