#!/usr/bin/env bash
# Installs the Debian packages the project needs. Does nothing (quickly)
# when every package is already present.
#
#   scripts/install-deps.sh          what building, running and making the
#                                    default data need (scripts/setup.sh)
#   scripts/install-deps.sh --tests  that and the test tools (scripts/test.sh)
#
# As root it installs them; otherwise through sudo when there is one. Where
# neither is possible it names the missing packages, prints the command to
# run as root, and exits with status 2.
set -euo pipefail

BUILD_PACKAGES=(
  # toolchain (the build compiles the unit tests and benchmarks too, hence
  # the three small test libraries)
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries, the fonts the glyphs are drawn from, the window under Wayland
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libqt6svg6 qt6-qpa-plugins qt6-wayland
  zlib1g-dev fonts-dejavu-core
  # the clipboard and selection read on a connection of their own, and the
  # focus events quick lookup reads (X11)
  libxcb1-dev
  # flashcard packages: the SQLite collection in a zip
  libsqlite3-dev libzip-dev
  # icons drawn at build time
  librsvg2-bin
  # fontconfig, read at start; the start benchmark's drawing probe (X DAMAGE)
  libfontconfig-dev libxcb-damage0-dev
  # open data for the default dictionary, word list and pronunciations
  wordnet-base wordnet-sense-index dict-gcide scowl hunspell-en-us
  espeak-ng libespeak-ng-dev
)
TEST_PACKAGES=(
  # the second compiler, the sanitizers and fuzzing, formatting, the scripts' checks
  clang libclang-rt-14-dev clang-format python3
  # end-to-end checks of the windows
  xvfb xauth xclip xdotool imagemagick poppler-utils pulseaudio openbox x11-utils
  # the window's check on a headless Wayland compositor
  weston
  # the session bus of the desktop tests; the window read through AT-SPI
  dbus-daemon libglib2.0-bin at-spi2-core python3-pyatspi
  # checks of the menu entry, metainfo and manual pages
  desktop-file-utils appstream man-db
  # CMU's pronouncing dictionary, which tools/pron/check_pronunciations.py
  # checks the pronunciations' stress against
  festlex-cmu
)

packages=("${BUILD_PACKAGES[@]}")
case "${1:-}" in
  "") ;;
  --tests) packages+=("${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: $0 [--tests]" >&2
    exit 64
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2> /dev/null || true)
  [[ $status == *"ok installed"* ]] || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

install_line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
cannot_install() {
  echo "$0: these Debian packages are missing: ${missing[*]}" >&2
  echo "$1 Install them as root, then run this again:" >&2
  echo "  $install_line" >&2
  exit 2
}

AS_ROOT=(env DEBIAN_FRONTEND=noninteractive)
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo > /dev/null || cannot_install "This user is not root and there is no sudo."
  AS_ROOT=(sudo "${AS_ROOT[@]}")
fi
echo "Installing: ${missing[*]}"
if ! "${AS_ROOT[@]}" apt-get update -o DPkg::Lock::Timeout=600 -qq ||
  ! "${AS_ROOT[@]}" apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 \
    "${missing[@]}"; then
  cannot_install "apt-get did not install them (see above)."
fi
