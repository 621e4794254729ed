#!/usr/bin/env bash
# Second command of the README: installs what is missing (the test tools
# too; without root and sudo it says what to install and stops), checks the
# formatting and the layering of the sources, builds, runs the whole test
# suite (every fuzz target replays its corpus), then builds the tests again
# with AddressSanitizer and UndefinedBehaviorSanitizer in a second build
# folder and runs them there, corpora included (LEXVRA_SANITIZE_RUN=0 skips
# that second run).
set -euo pipefail
cd "$(dirname "$0")/.."
# Warnings are errors in the build folders this configures (CI's fresh
# clone), not in a user's build made before by scripts/setup.sh.
export LEXVRA_WERROR=${LEXVRA_WERROR:-ON}
scripts/install-deps.sh --tests
scripts/format.sh --check
python3 scripts/check-layers.py
scripts/build.sh
ctest --test-dir "${LEXVRA_BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"

if [ "${LEXVRA_SANITIZE_RUN:-1}" = 1 ]; then
  ASAN_DIR=${LEXVRA_ASAN_BUILD_DIR:-build-asan}
  # The default-data integration test builds the whole dictionary: it ran in
  # the first build; under the sanitizers it would only take long. The
  # whole-program checks run on the data that run made.
  DATA=$(realpath -m "${LEXVRA_BUILD_DIR:-build}/data")
  if [ -f "$ASAN_DIR/build.ninja" ]; then
    cmake -S . -B "$ASAN_DIR" "-DLEXVRA_TEST_DEFAULT_DATA=$DATA" > /dev/null
  fi
  LEXVRA_BUILD_DIR=$ASAN_DIR LEXVRA_CMAKE_ARGS="-DLEXVRA_SANITIZE=ON -DLEXVRA_BUILD_BENCH=OFF \
    -DLEXVRA_TEST_DEFAULT_DATA=$DATA" scripts/build.sh
  if [ ! -f "$DATA/lexvra.dic" ]; then
    echo "The checks on the default data (window_e2e, kept_e2e, desktop_search_default, suggestion_quality_test) skip under the sanitizers: no default data in $DATA (default_data_test of the first run builds it)"
  fi
  ASAN_OPTIONS=detect_leaks=1 \
    ctest --test-dir "$ASAN_DIR" --output-on-failure -j "$(nproc)" -E 'default_data' -FS default_data
fi
