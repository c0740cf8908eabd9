#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the project needs, with apt-get; does
# nothing when they are all present; uses sudo when not run as root. The
# one list of what building needs is debian/control: its Build-Depends (the
# test-only ones marked <!nocheck>) and the fonts of the package's Depends.
#   bash scripts/deps.sh                what building and running the program needs
#   bash scripts/deps.sh test           and what every test and benchmark needs
#   bash scripts/deps.sh test package   and what making and checking the package needs
set -euo pipefail
cd "$(dirname "$0")/.."

# The package's Depends but the substitutions dh fills in: the fonts the
# window asks for (fontconfig maps Verdana, Arial, Courier New and the rest
# onto them, and Tahoma onto DejaVu Sans Condensed).
mapfile -t packages < <(awk '
  /^Package:/ { binary = 1 }
  binary && /^Depends:/ { field = 1; sub(/^Depends:/, ""); print; next }
  field && /^[ \t]/ { print; next }
  { field = 0 }' debian/control | tr ',' '\n' | sed 's/[[:space:]]//g; /^$/d; /^\$/d')

# What the tests beyond the package's own build need: the end-to-end tests
# (Xvfb and xdotool, a real window manager and a notification area, a private
# D-Bus session with the AT-SPI registry read as a screen reader reads it, a
# headless Wayland compositor with Qt's Wayland platform), the desktop-file
# validators, the benchmarks, the fuzzing and the style check.
test_packages=(
  libbenchmark-dev libxtst-dev libxcb-damage0-dev
  xvfb xauth xdotool x11-utils openbox trayer
  python3 python3-pil
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  # Which processes a start makes (tests/e2e/absent_session_bus_test.sh).
  strace
  weston qt6-wayland
  # XWayland under weston: the X11 platform chosen on a Wayland session.
  xwayland
  desktop-file-utils appstream groff-base
  clang libclang-rt-14-dev clang-format
)
# Making and checking the package: lintian, hardening-check (devscripts).
package_packages=(lintian devscripts file)
profiles=(-Pnocheck)
for group in "$@"; do
  case "$group" in
    test) profiles=(); packages+=("${test_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    *) echo "usage: $0 [test] [package]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
build_deps_met=no
command -v dpkg-checkbuilddeps >/dev/null && dpkg-checkbuilddeps "${profiles[@]}" debian/control 2>/dev/null &&
  build_deps_met=yes
[ ${#missing[@]} -eq 0 ] && [ $build_deps_met = yes ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
apt_get() { "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q "$@"; }
apt_get update
if [ $build_deps_met = no ]; then
  echo "Installing the build dependencies of debian/control${profiles[*]:+ (${profiles[*]})}"
  apt_get build-dep -y --no-install-recommends "${profiles[@]}" "$PWD"
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  apt_get install -y --no-install-recommends "${missing[@]}"
fi
