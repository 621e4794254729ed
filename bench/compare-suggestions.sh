#!/usr/bin/env bash
# The suggestions of two builds of lexvra-cli side by side, on one
# dictionary: `suggest WORD` for every misspelling of
# tests/data/misspellings.txt and for COUNT misses made at random (a
# headword with one to three slips: a letter put in, left out or replaced,
# or two swapped; kept when a lookup finds nothing), with the output of
# each (the suggestions, one a line, and the exit status) compared. Prints
# each word whose suggestions differ, with both lists, then how many words
# were compared and how many differ; exits 1 when any does.
#
#   bench/compare-suggestions.sh BEFORE_CLI AFTER_CLI DICT [COUNT] [SEED]
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 BEFORE_CLI AFTER_CLI DICT [COUNT] [SEED]" >&2
  exit 2
fi
before=$(realpath "$1")
after=$(realpath "$2")
dict=$(realpath "$3")
count=${4:-300}
seed=${5:-23}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -v '^#' tests/data/misspellings.txt | cut -f1 > "$work/words"
# Headwords in plain lower-case letters, as a user types them.
"$after" --dict "$dict" list 0 1000000 | cut -f2 | grep -E '^[a-z]{3,14}$' > "$work/headwords"
awk -v seed="$seed" -v want="$((count * 3))" '
  BEGIN { srand(seed); letters = "abcdefghijklmnopqrstuvwxyz" }
  { w[NR] = $0 }
  END {
    for (k = 0; k < want; ++k) {
      s = w[1 + int(rand() * NR)]
      for (slips = 1 + int(rand() * 3); slips > 0; --slips) {
        at = 1 + int(rand() * length(s))
        c = substr(letters, 1 + int(rand() * 26), 1)
        op = int(rand() * 4)
        if (op == 0) s = substr(s, 1, at - 1) c substr(s, at)
        else if (op == 1 && length(s) > 1) s = substr(s, 1, at - 1) substr(s, at + 1)
        else if (op == 2) s = substr(s, 1, at - 1) c substr(s, at + 1)
        else if (at < length(s)) s = substr(s, 1, at - 1) substr(s, at + 1, 1) substr(s, at, 1) substr(s, at + 2)
      }
      print s
    }
  }' "$work/headwords" | sort -u > "$work/slipped"
misses=0
while IFS= read -r w && [ "$misses" -lt "$count" ]; do
  if ! "$after" --dict "$dict" lookup "$w" > /dev/null 2>&1; then
    echo "$w" >> "$work/words"
    misses=$((misses + 1))
  fi
done < "$work/slipped"

compared=0
differ=0
while IFS= read -r w; do
  b=$("$before" --dict "$dict" suggest "$w" 2>&1; echo "status $?")
  a=$("$after" --dict "$dict" suggest "$w" 2>&1; echo "status $?")
  compared=$((compared + 1))
  if [ "$a" != "$b" ]; then
    differ=$((differ + 1))
    printf '%s\n  before: %s\n  after:  %s\n' "$w" "$(echo "$b" | paste -sd' ')" \
      "$(echo "$a" | paste -sd' ')"
  fi
done < "$work/words"
echo "$compared words ($misses random misses), $differ with other suggestions"
[ "$differ" -eq 0 ]
