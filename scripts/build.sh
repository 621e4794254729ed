#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $LEXVRA_BUILD_DIR).
# LEXVRA_CMAKE_ARGS adds options to the first configuration.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${LEXVRA_BUILD_DIR:-build}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # shellcheck disable=SC2086
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LEXVRA_CMAKE_ARGS:-}
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
