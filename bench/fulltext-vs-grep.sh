#!/usr/bin/env bash
# Side by side: a full-text search by `lexvra-cli fulltext WORD` in a fresh
# process against `zcat texts.gz | grep -c -i -w WORD` over the same entry
# texts (one a line, gzip -6). Runs the pair REPEAT times per word,
# alternating, and prints the median wall times and their ratio (lexvra-cli
# over zcat | grep; below 0.5 means more than twice as fast), and the same
# search held to one processor (`taskset -c 0`), where it scans on one
# thread.
#
#   bench/fulltext-vs-grep.sh [--build DIR] [--dict FILE] [--repeat N] [WORD...]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build
DIC=
REPEAT=7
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
[ ${#WORDS[@]} -gt 0 ] || WORDS=(lexicon water colour zebra)
CLI=$(realpath "$BUILD_DIR/tools/lexvra-cli")
[ -n "$DIC" ] || DIC=$BUILD_DIR/data/lexvra.dic
[ -f "$DIC" ] || { echo "no dictionary at $DIC (--dict FILE)" >&2; exit 1; }
DIC=$(realpath "$DIC")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The entry texts as written, one a line: the "E" lines of the source form.
"$CLI" --dict "$DIC" dump-source | awk -F'\t' '$1 == "E" { sub(/^E\t[^\t]*\t/, ""); print }' |
  gzip -6 > "$WORK/texts.gz"
echo "dictionary: $DIC ($(stat -c %s "$DIC") bytes)"
echo "texts.gz:   $(stat -c %s "$WORK/texts.gz") bytes, $(zcat "$WORK/texts.gz" | wc -l) entries"
echo "processors: $(nproc)"

now() { date +%s%N; }
# Wall time of one command in milliseconds, its output discarded.
wall() {
  local start end
  start=$(now)
  "$@" > /dev/null 2>&1 || true
  end=$(now)
  echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

printf '%-10s %10s %12s %12s %8s %8s\n' word "grep ms" "lexvra ms" "1-core ms" ratio "1-core"
for word in "${WORDS[@]}"; do
  : > "$WORK/g"
  : > "$WORK/l"
  : > "$WORK/s"
  for _ in $(seq "$REPEAT"); do
    wall sh -c "zcat '$WORK/texts.gz' | grep -c -i -w '$word'" >> "$WORK/g"
    wall "$CLI" --dict "$DIC" fulltext "$word" >> "$WORK/l"
    wall taskset -c 0 "$CLI" --dict "$DIC" fulltext "$word" >> "$WORK/s"
  done
  g=$(median < "$WORK/g")
  l=$(median < "$WORK/l")
  s=$(median < "$WORK/s")
  printf '%-10s %10d %12d %12d %8.2f %8.2f\n' "$word" "$g" "$l" "$s" \
    "$(echo "$l / $g" | bc -l)" "$(echo "$s / $g" | bc -l)"
done
