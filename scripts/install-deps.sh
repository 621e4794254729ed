#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and makes its data
# with. Does nothing (quickly) when every package is already present.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config ccache clang-format python3
  # libraries
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  # the X11 focus events quick lookup reads (header only)
  libxcb1-dev
  # flashcard packages: the SQLite collection in a zip
  libsqlite3-dev libzip-dev
  fonts-dejavu-core
  # open data for the default dictionary, word list and pronunciations
  wordnet-base wordnet-sense-index dict-gcide scowl hunspell-en-us
  espeak-ng libespeak-ng-dev
  # end-to-end checks of the windows
  xvfb xauth xclip xdotool imagemagick poppler-utils pulseaudio openbox x11-utils
  # the window under Wayland, and its check on a headless compositor
  qt6-wayland weston
  # the session bus of the desktop tests; the window read through AT-SPI
  dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi
  # icons drawn at build time; checks of the menu entry, metainfo and manual pages
  librsvg2-bin desktop-file-utils appstream man-db
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -o DPkg::Lock::Timeout=600 -qq
$SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
