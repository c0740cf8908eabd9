#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every C++ file follows .clang-format; prints the places that do
# not and fails. Installs clang-format with the test packages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
# The source folders, not the build folders (CI has no git to list them).
find app bench core persistence saving tests tools ui -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
echo "every C++ file follows .clang-format"
