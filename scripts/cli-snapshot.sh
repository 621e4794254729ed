#!/usr/bin/env bash
# Writes what lexvra-cli prints for every command and flag into a folder, one
# file a command line (its standard output, standard error and exit status),
# so that two builds can be compared with `diff -r` after a change to how
# terms are prepared, folded or found.
#
#   scripts/cli-snapshot.sh CLI DICT OUT [GDB]
#
# CLI is the lexvra-cli to run, DICT the dictionary, OUT a new folder; GDB the
# games data (default: lexvra.gdb beside DICT, skipped when absent). The
# entries shown are spread over the whole file, so the sample and the default
# dictionary are both covered.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 CLI DICT OUT [GDB]" >&2
  exit 2
fi
cli=$(realpath "$1")
dict=$(realpath "$2")
out=$3
gdb=${4:-$(dirname "$dict")/lexvra.gdb}
mkdir -p "$out"
out_abs=$(realpath "$out")
out=$out_abs
n=0

# run NAME ARGS...: one command line into OUT/NAME.
run() {
  local name=$1
  shift
  n=$((n + 1))
  local file="$out/$(printf '%04d' "$n")-$name"
  {
    echo "\$ lexvra-cli $*"
    set +e
    "$cli" --dict "$dict" "$@" 2>"$file.err"
    echo "status $?"
    set -e
    echo "--- stderr"
    cat "$file.err"
  } >"$file" 2>&1
  rm -f "$file.err"
  # The folders of the two runs differ; what was printed must not.
  sed -i -e "s|$out_abs|OUT|g" -e "s|$(dirname "$dict")|DATA|g" "$file"
}

count=$("$cli" --dict "$dict" info | awk '$1 == "entries" { print $2 }')

run info info
run verify verify
run list-start list
run list-mid list $((count / 2)) 40
run list-end list $((count - 5)) 20
run list-out list "$count" 3
run dump-source dump-source

# Entries spread over the file, in every form.
step=$(((count + 299) / 300))
for ((e = 0; e < count; e += step)); do
  run "entry-$e" entry "$e"
  run "entry-$e-headword" entry "$e" --headword
  run "entry-$e-display" entry "$e" --display
  run "entry-$e-rtf" entry "$e" --rtf
done
run entry-last entry $((count - 1)) --display
run entry-out entry "$count"
run entry-negative entry -1

# Words and patterns: plain, capitalised, accented, inflected (found through
# the word index), phrases, wildcards, punctuation and misses.
words=(a water lexicon colour Colour COLOUR zebra serendipity women went geese
  mice children forms are stopped lying teeth sang the of and more London
  "New York" "look forward to" café cafe naïve naive "don't" dont x-ray X-ray
  "t-shirt" "déjà vu" "deja vu" résumé Zürich aardvark zzzz qxqx recieve
  "wat*" "colo?r" "*ness" "?" "*" "a*b" "un*able" "s" "" " " "-" "'" "l'amour")
for w in "${words[@]}"; do
  tag=$(printf '%s' "$w" | od -An -tx1 | tr -d ' \n')
  tag=${tag:-empty}
  run "show-$tag" show "$w"
  run "type-$tag" type "$w"
  for ladder in quick click games; do
    run "lookup-$ladder-$tag" lookup "$w" --ladder "$ladder"
  done
  run "lookup-$tag" lookup "$w"
  for index in headwords words; do
    run "find-$index-$tag" find "$w" --index "$index"
    run "find-$index-$tag-case" find "$w" --index "$index" --case
    run "find-$index-$tag-accents" find "$w" --index "$index" --accents
    run "find-$index-$tag-punct" find "$w" --index "$index" --punct
    run "find-$index-$tag-all" find "$w" --index "$index" --case --accents --punct
  done
  run "first-$tag" first "$w"
  run "first-$tag-case" first "$w" --case
  run "first-$tag-accents" first "$w" --accents
  run "first-$tag-punct" first "$w" --punct
done

# Full text: one term, the three operators, exact terms with case and
# accents, progress, and misses.
terms=(lexicon water colour zebra London london café naïve "don't" Zürich xyzzyq the)
for t in "${terms[@]}"; do
  tag=$(printf '%s' "$t" | od -An -tx1 | tr -d ' \n')
  run "fulltext-$tag" fulltext "$t"
  run "fulltext-$tag-exact" fulltext "$t" --exact
done
run fulltext-progress fulltext water --progress
for op in and or not; do
  run "fulltext-water-$op-river" fulltext water "$op" river
  run "fulltext-water-$op-river-exact" fulltext water "$op" river --exact
  run "fulltext-London-$op-city-exact" fulltext London "$op" city --exact
done
run fulltext-empty fulltext ""

# Hit marking over entries found by full text.
for e in 0 $((count / 3)) $((count / 2)); do
  run "mark-$e-water" mark "$e" water
  run "mark-$e-water-exact" mark "$e" water --exact
  run "mark-$e-water-or-the" mark "$e" water or the
  run "mark-$e-London-exact" mark "$e" London --exact
done
water=$("$cli" --dict "$dict" first water 2>/dev/null | head -1 | awk '{ print $1 }' || true)
if [ -n "$water" ]; then
  run mark-water-water mark "$water" water
  run mark-water-water-and-sea mark "$water" water and sea --exact
fi

# Drawings of entries, plain, large and with hits marked (compared as bytes).
if [ -n "$water" ]; then
  run render-water render "$water" --width 400 -o "$out/render-water.png"
  run render-water-large render "$water" --width 400 --large -o "$out/render-water-large.png"
  run render-water-hits render "$water" --width 400 --hits water or sea -o "$out/render-water-hits.png"
fi

# Sounds: the first, one further on, and one out of range.
snd=$(dirname "$dict")/lexvra.snd
if [ -f "$snd" ]; then
  for s in 0 1 1000 99999999; do
    run "sound-$s" sound "$s" --snd "$snd" -o "$out/sound-$s.wav"
  done
fi

# Games.
if [ -f "$gdb" ]; then
  run games-anagrams games --gdb "$gdb" anagrams rseuecr
  run games-anagrams-short games --gdb "$gdb" anagrams ab
  run games-baffle games --gdb "$gdb" baffle --seed 7
  run games-conundrum games --gdb "$gdb" conundrum --seed 7
  run games-longest games --gdb "$gdb" longest tearsonl
  run games-longest-accepted games --gdb "$gdb" longest tearsonl --accepted tea
  run games-check-conundrum games --gdb "$gdb" check rescuer rseuecr --mode conundrum
  run games-check-scramble games --gdb "$gdb" check tea tearsonl --mode scramble
fi
echo "$n command lines into $out"
