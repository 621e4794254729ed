#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (ASan + UBSan) into
# build-fuzz/ (or $LEXVRA_FUZZ_BUILD_DIR) and runs one of them.
#   scripts/fuzz.sh TARGET [SECONDS]
# New inputs go to fuzz/corpus-work/TARGET; the committed seeds in
# fuzz/corpus/TARGET are read but not changed.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: scripts/fuzz.sh TARGET [SECONDS]}
seconds=${2:-600}
# Several people may fuzz at once: LEXVRA_FUZZ_BUILD_DIR picks another build dir.
bdir=${LEXVRA_FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$bdir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$bdir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEXVRA_LIBFUZZER=ON -DLEXVRA_SANITIZE=ON -DLEXVRA_WITH_QT=OFF -DLEXVRA_BUILD_BENCH=OFF \
    -DLEXVRA_WERROR=ON
fi
cmake --build "$bdir" --target "$target"
mkdir -p "fuzz/corpus-work/$target"
"$bdir/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
  "fuzz/corpus-work/$target" "fuzz/corpus/$target"
