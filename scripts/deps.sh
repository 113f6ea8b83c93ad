#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Only what is missing is installed; without root the apt-get command is printed.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  fonts-liberation fonts-dejavu-core
  xvfb libx11-dev libxtst-dev
  desktop-file-utils libglib2.0-bin dbus-daemon trayer xdotool
  openbox x11-utils x11-xkb-utils xkb-data
  libgsf-bin libsodium-dev
  # the device-notification watcher of the drive poll
  libudev-dev
  # access ACLs, read by the checks of who else may write to a file or folder
  libacl1-dev
  # the end-to-end check of real-time protection drives real file-manager windows
  dbus-bin nautilus thunar xfconf xdotool
  # the browsing desktop's browser and player, and the window manager its screenshots use
  qt6-webengine-dev qt6-multimedia-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav openbox x11-utils
  # the accessibility bus and a client of it, which presses the desktop's buttons from outside
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)
if [ "${1:-}" = "--gui-check" ]; then
  packages+=(xauth x11-apps imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Please run as root: apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
