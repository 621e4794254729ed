#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $LEXVRA_BUILD_DIR).
# LEXVRA_CMAKE_ARGS adds options to the first configuration, and so does
# LEXVRA_WERROR=ON (warnings are errors; scripts/test.sh sets it, so CI's
# fresh clone builds that way). A folder configured before keeps its
# setting: switching it would recompile everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${LEXVRA_BUILD_DIR:-build}
werror=()
if [ -n "${LEXVRA_WERROR:-}" ]; then werror=("-DLEXVRA_WERROR=$LEXVRA_WERROR"); fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # shellcheck disable=SC2086
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LEXVRA_CMAKE_ARGS:-} \
    "${werror[@]}"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
