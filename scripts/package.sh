#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian source and binary packages from debian/ with
# dpkg-buildpackage -us -uc, in a fresh copy of the source, and puts the
# results in OUTPUT_DIR (build/package by default): ovalith_VERSION_ARCH.deb,
# its -dbgsym package, the source package (.dsc, .tar.xz), the .buildinfo and
# the .changes. The build runs the engine, picture, persistence and window
# tests unless DEB_BUILD_OPTIONS holds nocheck.
#   bash scripts/package.sh [OUTPUT_DIR]
# The copy is the committed tree (git archive HEAD) in a git checkout with git
# installed, else the files on disk without the build folders: commit first.
# SOURCE_DATE_EPOCH is left to dpkg-buildpackage, which takes it from
# debian/changelog. Installs the build dependencies first (scripts/deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
out="${1:-build/package}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
  bash scripts/deps.sh
else
  bash scripts/deps.sh test
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir "$work/ovalith"
# Unpacked as a clone is checked out: the umask sets the modes, the files
# carry the time of unpacking.
unpack() { tar -x -m --no-same-owner --no-same-permissions -C "$work/ovalith"; }
if command -v git >/dev/null && git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$source_dir" archive --format=tar HEAD | unpack
  echo "package.sh: the committed tree, $(git -C "$source_dir" rev-parse --short HEAD)"
else
  tar -c -C "$source_dir" --exclude=./.git --exclude='./build*' --exclude='./parm.hxx' \
    --exclude='./.Ovalith.lock' --exclude='__pycache__' --exclude='./debian/.debhelper' \
    --exclude='./debian/ovalith' --exclude='./debian/ovalith-dbgsym' --exclude='./debian/tmp' \
    --exclude='./debian/files' --exclude='./debian/*.substvars' --exclude='./debian/debhelper-build-stamp' . | unpack
  echo "package.sh: the files in $source_dir (no git here)"
fi

(cd "$work/ovalith" && dpkg-buildpackage -us -uc -j"$(nproc)") >"$work/build.log" 2>&1 ||
  { tail -n 60 "$work/build.log" >&2; echo "package.sh: dpkg-buildpackage failed" >&2; exit 1; }
grep -E '^(100% tests passed|[0-9]+% tests passed|Total Test time)' "$work/build.log" || true
changes="$(cd "$work" && ls ovalith_*.changes)"
for file in $(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* [^ ]* [^ ]* //p' "$work/$changes") "$changes"; do
  cp "$work/$file" "$out/"
done
echo "package.sh: $(cd "$out" && ls ovalith*_"$(dpkg --print-architecture)".deb | paste -sd' ') in $out"
