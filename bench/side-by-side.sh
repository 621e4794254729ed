# Shared by the side-by-side scripts (bench/*-vs-*.sh), which source it with
# their arguments after setting REPEAT and DEFAULT_WORDS:
#
#   REPEAT=7; DEFAULT_WORDS=(lexicon water); WALL_UNIT_NS=1000000
#   source "$(dirname "$0")/side-by-side.sh" "$@"
#
# Reads [--build DIR] [--dict FILE] [--repeat N] [WORD...] into BUILD_DIR,
# DIC, REPEAT and WORDS (DEFAULT_WORDS when none is given) and moves to the
# top of the tree. FindDictionary sets CLI to lexvra-cli of the build and
# DIC to the dictionary, made absolute; wall prints a command's wall time in
# units of WALL_UNIT_NS nanoseconds; median reads numbers, one a line.
cd "$(dirname "$0")/.."
BUILD_DIR=build
DIC=
WORDS=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD_DIR=$2; shift 2 ;;
    --dict) DIC=$2; shift 2 ;;
    --repeat) REPEAT=$2; shift 2 ;;
    -*) echo "usage: $0 [--build DIR] [--dict FILE] [--repeat N] [WORD...]" >&2; exit 2 ;;
    *) WORDS+=("$1"); shift ;;
  esac
done
[ ${#WORDS[@]} -gt 0 ] || WORDS=("${DEFAULT_WORDS[@]}")

FindDictionary() {
  CLI=$(realpath "$BUILD_DIR/tools/lexvra-cli")
  [ -n "$DIC" ] || DIC=$BUILD_DIR/data/lexvra.dic
  [ -f "$DIC" ] || { echo "no dictionary at $DIC (--dict FILE)" >&2; exit 1; }
  DIC=$(realpath "$DIC")
}

now() { date +%s%N; }
# Wall time of one command, its output discarded.
wall() {
  local start end
  start=$(now)
  "$@" > /dev/null 2>&1 || true
  end=$(now)
  echo $(((end - start) / WALL_UNIT_NS))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
