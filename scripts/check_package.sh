#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package twice and checks it as a distribution and a user
# meet it:
#  - two builds with dpkg-buildpackage, each from a fresh copy of the committed
#    tree (scripts/package.sh) in another folder, with another umask, locale
#    and time zone and no SOURCE_DATE_EPOCH, give byte-identical packages; the
#    first runs the package's tests, the second is built with nocheck to save
#    time (the tests add nothing to the packages' bytes);
#  - lintian --pedantic: no error and no warning (the whole output is shown);
#  - hardening-check: all five protections of the installed program;
#  - apt-get install, the installed files, the installed program's command
#    line, one calculation with it under Xvfb, a start in an empty folder that
#    leaves it empty, and apt-get remove (tests/install/installed_package_test.sh).
# Installs and removes the package system-wide, so it needs root (CI runs it
# after scripts/test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test package
arch="$(dpkg --print-architecture)"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/ovalith-check-package.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "--- build 1: with the tests; umask 022, C.UTF-8, UTC"
(umask 022 && unset SOURCE_DATE_EPOCH &&
  env LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC TMPDIR="$scratch" bash scripts/package.sh "$scratch/first")
echo "--- build 2: nocheck; umask 002, C, 13:45 ahead of UTC, a deeper folder"
mkdir -p "$scratch/a/much/deeper/folder"
(umask 002 && unset SOURCE_DATE_EPOCH &&
  env LC_ALL=C LANG=C TZ=XST-13:45 TMPDIR="$scratch/a/much/deeper/folder" DEB_BUILD_OPTIONS=nocheck \
    bash scripts/package.sh "$scratch/second")

echo "--- reproducibility: the two builds' packages"
debs="$(cd "$scratch/first" && ls ./*_"$arch".deb)"
for deb in $debs; do
  (cd "$scratch" && sha256sum "first/$deb" "second/$deb")
  cmp "$scratch/first/$deb" "$scratch/second/$deb" || {
    diff <(dpkg-deb -c "$scratch/first/$deb") <(dpkg-deb -c "$scratch/second/$deb") >&2 || true
    fail "$deb differs between the two builds"
  }
done
echo "byte-identical: $(echo "$debs" | wc -l) packages"

deb="$scratch/first/$(cd "$scratch/first" && ls ovalith_*_"$arch".deb)"
changes="$(ls "$scratch"/first/ovalith_*_"$arch".changes)"
echo "--- $(basename "$deb"): $(stat -c %s "$deb") bytes"
dpkg-deb -f "$deb" Depends Recommends

echo "--- lintian --pedantic (every tag shown; an error or a warning fails)"
lintian --pedantic --display-info --display-experimental --fail-on error,warning "$changes" || fail "lintian"
echo "lintian: no error, no warning"

echo "--- hardening-check of the installed program"
dpkg-deb -x "$deb" "$scratch/unpacked"
# The five protections; control-flow protection cannot be had on Debian 12,
# whose C library start files (crt1.o) carry no CET marking, so no program
# linked there is marked for it.
report="$(hardening-check --nocfprotection "$scratch/unpacked/usr/bin/ovalith")" ||
  { echo "$report"; fail "hardening-check"; }
echo "$report"
for protection in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
  "Read-only relocations" "Immediate binding"; do
  grep -q "^ $protection: yes" <<<"$report" || fail "hardening-check: $protection"
done

# The end-to-end helpers find the window's controls through control_centres.
bash scripts/build.sh >/dev/null
cmake --build --preset release --target control_centres -j"$(nproc)" >/dev/null
export OVALITH_CONTROL_CENTRES="$PWD/build/tests/e2e/control_centres"
bash tests/install/installed_package_test.sh "$deb"
