#!/usr/bin/env bash
# Second command of the README: installs what is missing, builds, and runs
# the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
ctest --test-dir "${LEXVRA_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
