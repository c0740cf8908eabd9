#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `cmake --install` of the build folder into a fresh prefix installs exactly
# the program's files, and they pass their checks.
# Usage: bash install_tree_test.sh BUILD_DIR
set -euo pipefail
build="$(realpath "$1")"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-install.XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
bash "$(dirname "$0")/check_installed_files.sh" "$prefix"
