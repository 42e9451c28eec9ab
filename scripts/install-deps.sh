#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake make pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev libgif-dev libpng-dev libpixman-1-dev
  libfreetype-dev libfontconfig-dev libbrotli-dev libexpat1-dev zlib1g-dev fonts-dejavu-core fonts-nanum
  libharfbuzz-dev libfribidi-dev fonts-noto-core fonts-noto-color-emoji
  libsdl2-dev libxcb1-dev libxcb-shm0-dev libxkbcommon-dev xvfb xdotool xclip x11-utils x11-apps valgrind
  libwayland-dev wayland-protocols libdecor-0-dev libdecor-0-plugin-1-cairo sway grim wtype wl-clipboard weston
  libglib2.0-dev libatk1.0-dev libatk-bridge2.0-dev libdbus-1-dev
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  doxygen
  lintian
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
