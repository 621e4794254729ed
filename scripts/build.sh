#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $LEXVRA_BUILD_DIR).
# LEXVRA_CMAKE_ARGS adds options to the first configuration. LEXVRA_WERROR=ON
# (or OFF) sets whether warnings are errors, in a folder configured before
# too: scripts/test.sh builds with ON.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${LEXVRA_BUILD_DIR:-build}
werror=()
if [ -n "${LEXVRA_WERROR:-}" ]; then werror=("-DLEXVRA_WERROR=$LEXVRA_WERROR"); fi
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # shellcheck disable=SC2086
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LEXVRA_CMAKE_ARGS:-} \
    "${werror[@]}"
elif [ ${#werror[@]} -gt 0 ] &&
  ! grep -qx "LEXVRA_WERROR:BOOL=$LEXVRA_WERROR" "$BUILD_DIR/CMakeCache.txt"; then
  cmake -S . -B "$BUILD_DIR" "${werror[@]}"
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"
