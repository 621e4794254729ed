#!/usr/bin/env bash
# Makes the Debian package lexvra_VERSION_ARCH.deb in build-deb/ (or
# $LEXVRA_DEB_BUILD_DIR): a build for /usr without the default data, which
# the package builds at installation (cmake/Packaging.cmake).
#
#   scripts/make-deb.sh            then: sudo apt-get install ./build-deb/lexvra_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${LEXVRA_DEB_BUILD_DIR:-build-deb}
# Debian's hardening flags (fortified functions, read-only relocations,
# immediate binding), as dpkg-buildflags gives them for a package build.
flags() { dpkg-buildflags --get "$1" 2> /dev/null || true; }
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DLEXVRA_INSTALL_DEFAULT_DATA=OFF -DLEXVRA_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=$(flags CPPFLAGS) $(flags CXXFLAGS)" "-DCMAKE_C_FLAGS=$(flags CPPFLAGS) $(flags CFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(flags LDFLAGS) -Wl,-z,now" \
  "-DCMAKE_MODULE_LINKER_FLAGS=$(flags LDFLAGS) -Wl,-z,now" > /dev/null
# Only what the package holds; the tests are not needed for it.
# The program's modules (lexvra-audio, ...) are built with the program.
targets=(lexvra lexvra-cli lexvra-cards lexvra-build lexvra-search-provider lexvra_manpages lexvra_changelog)
for optional in lexvra-render lexvra_icons; do
  if grep -q "^build $optional:" "$BUILD_DIR/build.ninja"; then targets+=("$optional"); fi
done
cmake --build "$BUILD_DIR" -j "${LEXVRA_JOBS:-$(nproc)}" --target "${targets[@]}"
(cd "$BUILD_DIR" && cpack -G DEB)
ls -l "$BUILD_DIR"/lexvra_*.deb
