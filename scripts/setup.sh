#!/usr/bin/env bash
# First command of the README: installs what is missing, builds, builds the
# default data when it is missing or out of date, and starts the dictionary
# window on it (or, without a display, shows an entry on the terminal).
# Without root and without sudo it names the missing packages and the
# command that installs them, and stops (status 2).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${LEXVRA_BUILD_DIR:-build}
# The dictionary, games data and documents from the installed open data
# (about a minute on two cores); the recorded pronunciations follow in the
# background (log: $BUILD_DIR/data/lexvra-sounds.log).
"$BUILD_DIR"/tools/lexvra-build default --out "$BUILD_DIR/data" --sounds background
DIC="$BUILD_DIR/data/lexvra.dic"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting the dictionary window: $BUILD_DIR/app/lexvra --dict $DIC"
  exec "$BUILD_DIR"/app/lexvra --dict "$DIC"
fi
"$BUILD_DIR"/tools/lexvra-cli --dict "$DIC" show dictionary
echo
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset). On a desktop, start"
echo "the dictionary window with:  $BUILD_DIR/app/lexvra --dict $DIC"
