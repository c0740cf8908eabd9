#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Does nothing when they are all present; uses sudo when not run as root.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  qt6-base-dev libsimpleini-dev
  libgtest-dev libbenchmark-dev libmpfr-dev libgmp-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils libx11-dev libxtst-dev
  python3 python3-pil
  fonts-dejavu-core fonts-liberation2
)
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
