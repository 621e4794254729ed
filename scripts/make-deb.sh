#!/usr/bin/env bash
# Makes the Debian package lexvra_VERSION_ARCH.deb in build-deb/ (or
# $LEXVRA_DEB_BUILD_DIR): a build for /usr without the default data, which
# the package builds at installation (cmake/Packaging.cmake).
#
#   scripts/make-deb.sh            then: sudo apt-get install ./build-deb/lexvra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${LEXVRA_DEB_BUILD_DIR:-build-deb}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DLEXVRA_INSTALL_DEFAULT_DATA=OFF -DLEXVRA_BUILD_BENCH=OFF
fi
# Only what the package holds; the tests are not needed for it.
targets=(lexvra lexvra-cli lexvra-build)
for optional in lexvra-render lexvra_icons; do
  if grep -q "^build $optional:" "$BUILD_DIR/build.ninja"; then targets+=("$optional"); fi
done
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]}"
(cd "$BUILD_DIR" && cpack -G DEB)
ls -l "$BUILD_DIR"/lexvra_*.deb
