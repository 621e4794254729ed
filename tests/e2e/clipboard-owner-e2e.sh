#!/usr/bin/env bash
# Quick lookup against clipboard and selection owners that misbehave, in the
# whole program under Xvfb with a window manager. For each kind of owner
# (silent, slow, reclaiming every second, stalling a chunked transfer), the
# owner takes the clipboard and PRIMARY while another window is active, so
# that the program reads them, and then the user comes back to the window
# and types: the window must answer _NET_WM_PING (the window manager's test
# of a frozen window) within 300 ms throughout, and take the typing (a word
# typed into the search box copies back out of it). Then a well-behaved
# owner's word is still looked up.
# Exits 77 (skipped) when the X tools are missing.
#
#   tests/e2e/clipboard-owner-e2e.sh BUILD_DIR DICTIONARY [WORD]
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
DIC=$(realpath "${2:-$BUILD_DIR/sample/lexvra-sample.dic}")
WORD=${3:-dictionary}
PROGRAM="$BUILD_DIR/app/lexvra"
PROBE=${LEXVRA_X11_PROBE:-$BUILD_DIR/tests/e2e/x11_probe}
# The bound the window must keep; a frozen window took 5 to 10 s.
LIMIT_MS=${LEXVRA_PING_LIMIT_MS:-300}

for tool in Xvfb openbox xdotool xprop xclip; do
  if ! command -v "$tool" > /dev/null; then echo "skipped: $tool is missing"; exit 77; fi
done
for f in "$PROGRAM" "$PROBE"; do
  if [ ! -x "$f" ]; then echo "skipped: $f is not built"; exit 77; fi
done
if [ -z "${LEXVRA_E2E_ON_XVFB:-}" ]; then
  exec tests/e2e/with-xvfb.sh env LEXVRA_E2E_ON_XVFB=1 "$SELF" "$BUILD_DIR" "$DIC" "$WORD"
fi
. tests/e2e/work-folder.sh
. tests/e2e/program-window.sh

fail() { echo "FAIL: $*"; tail -20 "$WORK/program.log" 2> /dev/null || true; exit 1; }
xdo() { timeout 10 xdotool "$@"; }

start_window "$PROGRAM" --dict "$DIC"
[ -n "$window" ] || fail "no window"
xdo windowactivate --sync "$window" 2> /dev/null || true
sleep 0.5

# The longest answer to a ping while COMMAND runs, in whole milliseconds.
ping_during() {
  "$PROBE" ping "$window" "$1" > "$WORK/ping.txt" &
  local probe=$!
  shift
  "$@"
  wait "$probe"
  cat "$WORK/ping.txt" >&2
  awk '{ printf "%d\n", $(NF - 1) }' "$WORK/ping.txt"
}

# Types the word into the search box and copies it back out; the copy
# must be the word ($WORK/typed says it was). Retried: an owner that
# reclaims the clipboard every second may take it back between the copy
# and the read.
type_and_copy() {
  rm -f "$WORK/typed"
  for _ in 1 2 3; do
    xdo windowactivate --sync "$window" 2> /dev/null || true
    xdo key --clearmodifiers ctrl+a BackSpace
    xdo type --delay 40 "$WORD"
    xdo key --clearmodifiers ctrl+a ctrl+c
    got=$(timeout 2 xclip -o -selection clipboard 2> /dev/null || true)
    if [ "$got" = "$WORD" ]; then
      touch "$WORK/typed"
      return 0
    fi
    sleep 0.3
  done
}

# Another window, to take the focus: copies made while the program's window
# is active with the focus in its search box are the search box's own.
"$PROBE" window > "$WORK/other.txt" 2>&1 &
pids+=($!)
other=
for _ in $(seq 50); do other=$(head -1 "$WORK/other.txt" 2> /dev/null || true); [ -n "$other" ] && break; sleep 0.1; done
[ -n "$other" ] || fail "no other window"
# Qt takes the window for active a while after it loses the focus (it waits
# to see whether the focus goes to another of its windows).
leave() {
  xdo windowactivate --sync "$other" 2> /dev/null || true
  sleep 0.6
}

baseline=$(ping_during 1000 sleep 1)
echo "no owner: longest answer ${baseline} ms"

for mode in silent slow reclaim incr-stall; do
  leave
  "$PROBE" own both "$mode" > "$WORK/owner.txt" 2>&1 &
  owner=$!
  pids+=($owner)
  for _ in $(seq 50); do grep -q owned "$WORK/owner.txt" && break; sleep 0.1; done
  # While the owner misbehaves: pings over three seconds with the window
  # in the background, then while the user types into it.
  worst=$(ping_during 3000 sleep 0.2)
  worst_typing=$(ping_during 3000 type_and_copy)
  typed=0
  [ -e "$WORK/typed" ] && typed=1
  kill "$owner"
  wait "$owner" 2> /dev/null || true
  echo "$mode owner: longest answer ${worst} ms idle, ${worst_typing} ms while typing"
  [ "$worst" -lt "$LIMIT_MS" ] || fail "$mode owner: the window took $worst ms to answer"
  [ "$worst_typing" -lt "$LIMIT_MS" ] ||
    fail "$mode owner: the window took $worst_typing ms to answer while typing"
  [ "$typed" = 1 ] || fail "$mode owner: the typed word did not come back out of the search box"
done

# A copy by a program that answers is looked up, also one sent in chunks
# (INCR): the search box then holds the word, which copies back out of it.
for case in "good colour" "incr dictionary"; do
  read -r mode word <<< "$case"
  xdo windowactivate --sync "$window" 2> /dev/null || true
  xdo key --clearmodifiers ctrl+a BackSpace
  leave
  "$PROBE" own clipboard "$mode" "$word" > "$WORK/owner.txt" 2>&1 &
  owner=$!
  pids+=($owner)
  for _ in $(seq 50); do grep -q owned "$WORK/owner.txt" && break; sleep 0.1; done
  sleep 1
  kill "$owner"
  wait "$owner" 2> /dev/null || true
  xdo windowactivate --sync "$window" 2> /dev/null || true
  xdo key --clearmodifiers ctrl+a ctrl+c
  got=$(timeout 2 xclip -o -selection clipboard 2> /dev/null || true)
  [ "$got" = "$word" ] || fail "a $mode owner's word was not looked up (search box: '$got')"
  echo "$mode owner: '$word' looked up"
done
kill -0 "$program" || fail "the program ended"
echo "PASS"
