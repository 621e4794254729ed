#!/usr/bin/env bash
# Side by side: `lexvra-cli show WORD` in a fresh process against
# `dict -d gcide WORD` asking a dictionary server (dictd, started here on a
# private port with Debian's gcide database) that is already running. Runs
# the pair REPEAT times per word, alternating, and prints the median wall
# times and their ratio (lexvra-cli over dict; at most 1 means a lookup is
# no slower than asking the running server). Skips, saying why, when dict,
# dictd or the gcide database is not installed (Debian packages dict, dictd,
# dict-gcide).
#
#   bench/show-vs-dictd.sh [--build DIR] [--dict FILE] [--repeat N] [WORD...]
set -euo pipefail
REPEAT=10
# Headwords, words found through the word index (inflections, irregular
# forms) and misses: both answer a miss with their suggestions (dict asks
# the server for near matches), so misspellings are among the misses.
DEFAULT_WORDS=(water lexicon colour zebra women went geese mice children forms zzzz qxqx
  recieve definately seperate)
WALL_UNIT_NS=1000  # microseconds
source "$(dirname "$0")/side-by-side.sh" "$@"
GCIDE=/usr/share/dictd/gcide
for need in dict dictd; do
  command -v "$need" > /dev/null || { echo "skipped: $need is not installed"; exit 0; }
done
[ -f "$GCIDE.index" ] || { echo "skipped: the gcide database is not installed"; exit 0; }
FindDictionary

WORK=$(mktemp -d)
chmod 755 "$WORK"  # dictd reads its configuration after giving up root
PORT=$((26000 + RANDOM % 2000))
cat > "$WORK/dictd.conf" <<CONF
global { listen_to 127.0.0.1 port $PORT }
database gcide { data "$GCIDE.dict.dz" index "$GCIDE.index" }
CONF
dictd --config "$WORK/dictd.conf" --pid-file "$WORK/dictd.pid"
stop() {
  [ -f "$WORK/dictd.pid" ] && kill "$(cat "$WORK/dictd.pid")" 2> /dev/null || true
  rm -rf "$WORK"
}
trap stop EXIT
# Ready when it answers.
for _ in $(seq 50); do
  dict -h 127.0.0.1 -p "$PORT" -d gcide water > /dev/null 2>&1 && break
  sleep 0.1
done
dict -h 127.0.0.1 -p "$PORT" -d gcide water > /dev/null || { echo "dictd did not start" >&2; exit 1; }

echo "dictionary: $DIC"
echo "lexvra-cli loads $(LD_TRACE_LOADED_OBJECTS=1 "$CLI" | grep -c '=>') shared libraries"
echo "processors: $(nproc)"

printf '%-10s %10s %12s %8s\n' word "dict ms" "lexvra ms" ratio
for word in "${WORDS[@]}"; do
  : > "$WORK/d"
  : > "$WORK/l"
  for _ in $(seq "$REPEAT"); do
    wall dict -h 127.0.0.1 -p "$PORT" -d gcide "$word" >> "$WORK/d"
    wall "$CLI" --dict "$DIC" show "$word" >> "$WORK/l"
  done
  d=$(median < "$WORK/d")
  l=$(median < "$WORK/l")
  printf '%-10s %10.1f %12.1f %8.2f\n' "$word" "$(echo "$d / 1000" | bc -l)" \
    "$(echo "$l / 1000" | bc -l)" "$(echo "$l / $d" | bc -l)"
done
