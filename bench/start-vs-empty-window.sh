#!/usr/bin/env bash
# Start of the dictionary window beside an empty Qt Widgets window, as whole
# processes: from fork to the first drawing the X server receives for the
# program's window (build/bench/first_drawing, through the DAMAGE
# extension), on a private Xvfb with a window manager, the X server, the
# window manager and the programs all on the same cores. Runs alternate
# (empty window, dictionary window, ...); the figures are medians.
#
#   bench/start-vs-empty-window.sh [--build DIR] [--dict FILE] [--repeat N]
#                                  [--cores LIST]
#
# --cores takes a taskset list (default 0,1: two cores); --repeat the number
# of runs of each program (default 21). Besides the first drawing, each run
# reports the first map of the program's window, the processor time the
# program had used at its first drawing (less disturbed by the machine's
# other load than the wall times), the number of separate drawings within
# 300 ms of the first (the cursor of the search box has not blinked yet) and
# the shared objects mapped at that time. The empty window
# has the dictionary window's size at its first start (740 x 540).
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/.."
BUILD_DIR=build
DIC=
REPEAT=21
CORES=0,1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD_DIR=$2; shift 2 ;;
    --dict) DIC=$2; shift 2 ;;
    --repeat) REPEAT=$2; shift 2 ;;
    --cores) CORES=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--dict FILE] [--repeat N] [--cores LIST]" >&2; exit 2 ;;
  esac
done
BUILD_DIR=$(realpath "$BUILD_DIR")
[ -n "$DIC" ] || DIC=$BUILD_DIR/data/lexvra.dic
[ -f "$DIC" ] || { echo "no dictionary at $DIC (--dict FILE)" >&2; exit 1; }
DIC=$(realpath "$DIC")
PROBE=$BUILD_DIR/bench/first_drawing
EMPTY=$BUILD_DIR/bench/empty_qt_window
PROGRAM=$BUILD_DIR/app/lexvra
for file in "$PROBE" "$EMPTY" "$PROGRAM"; do
  [ -x "$file" ] || { echo "$file is not built" >&2; exit 1; }
done

# The runs themselves go on a private X server, pinned with everything it runs.
if [ -z "${LEXVRA_START_BENCH_ON_XVFB:-}" ]; then
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
  status=0
  LEXVRA_START_BENCH_ON_XVFB=1 taskset -c "$CORES" tests/e2e/with-xvfb.sh "$SELF" \
    --build "$BUILD_DIR" --dict "$DIC" --repeat "$REPEAT" --cores "$CORES" || status=$?
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
  exit $status
fi

. tests/e2e/work-folder.sh
run() {  # run OUT PROGRAM [ARGS...]: one start, its line appended to OUT
  local out=$1
  shift
  "$PROBE" --settle "${settle:-300}" -- "$@" >> "$out" 2>> "$WORK/probe.log" || {
    echo "no drawing from $*" >&2
    cat "$WORK/probe.log" >&2
    exit 1
  }
}
# One start of each before the measured ones: the files they read are then
# in the page cache for both. The program's is left running for 3 s, as a
# user's earlier session would be, so that the glyph masks it draws while
# idle are in its cache folder (each start reads them from there; a run
# leaves them in $XDG_CACHE_HOME, a folder of this run's own).
run "$WORK/warm" "$EMPTY" 740 540
settle=3000 run "$WORK/warm" "$PROGRAM" --dict "$DIC"
for _ in $(seq "$REPEAT"); do
  run "$WORK/empty" "$EMPTY" 740 540
  run "$WORK/main" "$PROGRAM" --dict "$DIC"
done

# field FILE KEY: the values of KEY=, one a line.
field() { sed -n "s/.*\b$2=\([-0-9]*\).*/\1/p" "$1"; }
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
report() {  # report FILE NAME
  local first map cpu drawings most libraries
  first=$(field "$1" first_drawing_us | median)
  map=$(field "$1" map_us | median)
  cpu=$(field "$1" cpu_us | median)
  drawings=$(field "$1" drawings | median)
  most=$(field "$1" drawings | sort -n | tail -1)
  libraries=$(field "$1" libraries | median)
  awk -v name="$2" -v first="$first" -v map="$map" -v cpu="$cpu" -v drawings="$drawings" \
    -v most="$most" -v libraries="$libraries" 'BEGIN {
      printf "%-18s %10.1f ms %8.1f ms %8.1f ms %6s (most %s) %9s\n", name, first / 1000,
        map / 1000, cpu / 1000, drawings, most, libraries }'
  echo "$first" > "$1.median"
  echo "$cpu" > "$1.cpu"
}
echo "fork to first drawing, $REPEAT alternating runs each on cores $CORES, medians"
printf '%-18s %13s %11s %11s %17s %9s\n' "" "first drawing" "first map" "processor" "drawings" \
  "libraries"
report "$WORK/empty" "empty Qt window"
report "$WORK/main" "lexvra"
awk -v main="$(cat "$WORK/main.median")" -v empty="$(cat "$WORK/empty.median")" \
  -v mainCpu="$(cat "$WORK/main.cpu")" -v emptyCpu="$(cat "$WORK/empty.cpu")" 'BEGIN {
    printf "lexvra / empty window: %.2fx to the first drawing, %.2fx processor time\n",
      main / empty, mainCpu / emptyCpu }'
