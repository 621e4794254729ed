#!/usr/bin/env bash
# Side by side: a full-text search by `lexvra-cli fulltext WORD` in a fresh
# process against `zcat texts.gz | grep -c -i -w WORD` over the same entry
# texts (one a line, gzip -6). Runs the pair REPEAT times per word,
# alternating, and prints the median wall times and their ratio (lexvra-cli
# over zcat | grep; below 0.5 means more than twice as fast), and the same
# search held to one processor (the first this script may use), where it scans on one
# thread.
#
#   bench/fulltext-vs-grep.sh [--build DIR] [--dict FILE] [--repeat N] [WORD...]
set -euo pipefail
REPEAT=7
DEFAULT_WORDS=(lexicon water colour zebra)
WALL_UNIT_NS=1000000  # milliseconds
source "$(dirname "$0")/side-by-side.sh" "$@"
FindDictionary

# The one-processor run stays inside the processors the script was given
# (taskset -c 2,3 bench/... measures on 2 and 3 only).
ONE_CPU=$(taskset -pc $$ | sed "s/.*: //; s/[,-].*//")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The entry texts as written, one a line: the "E" lines of the source form.
"$CLI" --dict "$DIC" dump-source | awk -F'\t' '$1 == "E" { sub(/^E\t[^\t]*\t/, ""); print }' |
  gzip -6 > "$WORK/texts.gz"
echo "dictionary: $DIC ($(stat -c %s "$DIC") bytes)"
echo "texts.gz:   $(stat -c %s "$WORK/texts.gz") bytes, $(zcat "$WORK/texts.gz" | wc -l) entries"
echo "processors: $(nproc)"

printf '%-10s %10s %12s %12s %8s %8s\n' word "grep ms" "lexvra ms" "1-core ms" ratio "1-core"
for word in "${WORDS[@]}"; do
  : > "$WORK/g"
  : > "$WORK/l"
  : > "$WORK/s"
  for _ in $(seq "$REPEAT"); do
    wall sh -c "zcat '$WORK/texts.gz' | grep -c -i -w '$word'" >> "$WORK/g"
    wall "$CLI" --dict "$DIC" fulltext "$word" >> "$WORK/l"
    wall taskset -c "$ONE_CPU" "$CLI" --dict "$DIC" fulltext "$word" >> "$WORK/s"
  done
  g=$(median < "$WORK/g")
  l=$(median < "$WORK/l")
  s=$(median < "$WORK/s")
  printf '%-10s %10d %12d %12d %8.2f %8.2f\n' "$word" "$g" "$l" "$s" \
    "$(echo "$l / $g" | bc -l)" "$(echo "$s / $g" | bc -l)"
done
