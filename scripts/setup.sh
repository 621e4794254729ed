#!/usr/bin/env bash
# First command of the README: installs what is missing, builds, builds the
# default data when it is missing or out of date, and shows an entry of it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
BUILD_DIR=${LEXVRA_BUILD_DIR:-build}
# The dictionary, games data and documents from the installed open data
# (about a minute on two cores); the recorded pronunciations follow in the
# background (log: $BUILD_DIR/data/lexvra-sounds.log).
"$BUILD_DIR"/tools/lexvra-build default --out "$BUILD_DIR/data" --sounds background
"$BUILD_DIR"/tools/lexvra-cli --dict "$BUILD_DIR/data/lexvra.dic" show dictionary
