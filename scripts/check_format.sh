#!/usr/bin/env bash
# Checks that every C++ file follows .clang-format; prints the places that do
# not and fails. Installs clang-format with the test packages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
echo "every C++ file follows .clang-format"
