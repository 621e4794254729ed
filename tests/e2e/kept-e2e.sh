#!/usr/bin/env bash
# End-to-end check of what the window keeps for the user, on the default
# data under Xvfb with a window manager: typing a word spelled wrong shows
# the suggestion line, Ctrl+1 shows the first suggestion, Alt+K stars it,
# Alt+H and Alt+L open the History and Word lists windows; the two files
# hold the words afterwards. Screenshots of each step go to OUT_DIR. Exits 77
# (skipped) when the default data or the X tools are missing.
#
#   tests/e2e/kept-e2e.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD_DIR/e2e}")
PROGRAM="$BUILD_DIR/app/lexvra"
# LEXVRA_E2E_DICT: the data of another build (the sanitizer build makes none).
DIC=${LEXVRA_E2E_DICT:-$BUILD_DIR/data/lexvra.dic}

for tool in Xvfb openbox xdotool xprop import; do
  if ! command -v "$tool" > /dev/null; then echo "skipped: $tool is missing"; exit 77; fi
done
if [ ! -f "$DIC" ]; then echo "skipped: no default data at $DIC"; exit 77; fi
if [ ! -x "$PROGRAM" ]; then echo "skipped: $PROGRAM is not built"; exit 77; fi
if [ -z "${LEXVRA_E2E_ON_XVFB:-}" ]; then
  exec tests/e2e/with-xvfb.sh env LEXVRA_E2E_ON_XVFB=1 "$SELF" "$BUILD_DIR" "$OUT"
fi

mkdir -p "$OUT"
. tests/e2e/work-folder.sh
# The user's folders are the work folder's.
export HOME=$WORK XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data

xdo() { timeout 10 xdotool "$@"; }
fail() { echo "FAIL: $*"; cat "$WORK/program.log" 2> /dev/null || true; exit 1; }
shot() {
  sleep 0.8
  import -window root "$OUT/kept-$1.png"
  echo "screenshot: $OUT/kept-$1.png"
}

. tests/e2e/program-window.sh
start_window "$PROGRAM" --dict "$DIC"
[ -n "$window" ] || fail "no window"
xdo windowactivate --sync "$window" 2> /dev/null || true
xdo windowsize "$window" 900 620
xdo windowmove "$window" 40 40
sleep 1

xdo type --delay 60 recieve
shot 1-suggestions
xdo key ctrl+1
shot 2-chosen
xdo key alt+k
shot 3-starred
xdo key alt+h
shot 4-history
xdo key alt+l
shot 5-word-lists
# Closing the window writes the History list.
xdo windowactivate --sync "$window" 2> /dev/null || true
xdo key alt+F4
for _ in $(seq 100); do kill -0 "$program" 2> /dev/null || break; sleep 0.1; done

lists="$WORK/data/lexvra/wordlists.txt"
history="$WORK/config/lexvra/history.txt"
grep -qP '^word\t\d+\treceive$' "$lists" || fail "receive is not in the word list: $(cat "$lists" 2>&1)"
grep -qP '\treceive$' "$history" || fail "receive is not in the history: $(cat "$history" 2>&1)"
echo "kept-e2e: suggestion, star, history and word lists as expected"
