#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs. Does nothing when they
# are all present; uses sudo when not run as root.
#   bash scripts/deps.sh                what building and running the program needs
#   bash scripts/deps.sh test           and what the tests and benchmarks need
#   bash scripts/deps.sh test package   and what making and checking the package needs
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  qt6-base-dev libsimpleini-dev libx11-dev libfontconfig-dev
  # Every face the window asks for: fontconfig maps Verdana, Arial, Courier
  # New and the rest onto these, and Tahoma onto DejaVu Sans Condensed (extra).
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
)
test_packages=(
  libgtest-dev libbenchmark-dev libmpfr-dev libgmp-dev zlib1g-dev
  xvfb xauth xdotool x11-utils libxtst-dev libxcb-damage0-dev
  # A real window manager and a notification area for the end-to-end tests
  # that run on a desktop.
  openbox trayer
  python3 python3-pil
  # A private D-Bus session with the AT-SPI registry, read as a screen reader
  # reads it; a headless Wayland compositor with Qt's Wayland platform.
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  weston qt6-wayland
  # XWayland under weston: the X11 platform chosen on a Wayland session.
  xwayland
  desktop-file-utils appstream groff-base
  clang libclang-rt-14-dev clang-format
)
package_packages=(dpkg-dev file lintian)
for group in "$@"; do
  case "$group" in
    test) packages+=("${test_packages[@]}") ;;
    package) packages+=("${package_packages[@]}") ;;
    *) echo "usage: $0 [test] [package]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
