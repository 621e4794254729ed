#!/usr/bin/env bash
# Builds the engine's tests with ThreadSanitizer in build-tsan/ (or
# $LEXVRA_TSAN_BUILD_DIR) and runs them: the parallel full-text scan, the
# searches and entry access that share a DictionaryFile with it, and the
# block encoder's threads. Without Qt, so only the platform-free cores and
# their tests are built. Not part of scripts/test.sh; run it after changing
# anything that threads touch.
#
#   scripts/tsan.sh [TEST...]      default: the engine tests below
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${LEXVRA_TSAN_BUILD_DIR:-build-tsan}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parallel_scan_test full_text_test dictionary_file_test
  index_search_test engine_model_test block_codec_test block_encoder_test index_range_test
  suggestions_test)
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXVRA_SANITIZE=thread \
    -DLEXVRA_WITH_QT=OFF -DLEXVRA_BUILD_BENCH=OFF -DLEXVRA_WERROR=ON
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" --target "${targets[@]}"
# halt_on_error: the first race fails its test, with both stacks in the log.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" -R "^($(IFS='|'; echo "${targets[*]}"))\$"
