#!/usr/bin/env bash
# End-to-end check of the dictionary window on the default data, under Xvfb
# with a window manager: start the program, type a word, click a
# cross-reference in its entry, go back with Alt+B, and take a screenshot
# after each step (at normal and large text). Exits 77 (skipped) when the
# default data or the X tools are missing.
#
#   tests/e2e/window-e2e.sh [BUILD_DIR] [OUT_DIR]
#   QT_SCALE_FACTOR=2 tests/e2e/window-e2e.sh build /tmp/shots-x2
#
# The dictionary is BUILD_DIR/data/lexvra.dic, or LEXVRA_E2E_DICT (a build
# that makes no data of its own, as the sanitizer build, runs on another's).
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD_DIR/e2e}")
PROGRAM="$BUILD_DIR/app/lexvra"
DIC=${LEXVRA_E2E_DICT:-$BUILD_DIR/data/lexvra.dic}
WORD=${E2E_WORD:-dictionary}

for tool in Xvfb openbox xdotool xprop import convert; do
  if ! command -v "$tool" > /dev/null; then echo "skipped: $tool is missing"; exit 77; fi
done
if [ ! -f "$DIC" ]; then echo "skipped: no default data at $DIC"; exit 77; fi
if [ ! -x "$PROGRAM" ]; then echo "skipped: $PROGRAM is not built"; exit 77; fi

# The run itself goes on a private X server with a window manager.
if [ -z "${LEXVRA_E2E_ON_XVFB:-}" ]; then
  exec tests/e2e/with-xvfb.sh env LEXVRA_E2E_ON_XVFB=1 "$SELF" "$BUILD_DIR" "$OUT"
fi

mkdir -p "$OUT"
. tests/e2e/work-folder.sh

# No step may hang the run: every X call has a time limit.
xdo() { timeout 10 xdotool "$@"; }
fail() { echo "FAIL: $*"; cat "$WORK/program.log" 2> /dev/null || true; exit 1; }

shot() {
  sleep 0.6
  import -window root "$OUT/$1.png"
  echo "screenshot: $OUT/$1.png"
}

# The window title of the program.
TITLE='Lexivara (Vantine Edition)'
"$PROGRAM" --dict "$DIC" > "$WORK/program.log" 2>&1 &
program=$!
pids+=($program)
window=
for _ in $(seq 300); do
  window=$(timeout 10 xdotool search --onlyvisible --name "^${TITLE//(/\\(}" 2> /dev/null | head -1 || true)
  window=${window%%$'\n'*}
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window"
xdo windowactivate --sync "$window" 2> /dev/null || true
xdo windowsize "$window" 900 620
xdo windowmove "$window" 40 40
shot 1-start

xdo type --delay 60 "$WORD"
shot 2-typed

# Find a cross-reference in the entry pane: they are drawn bold, underlined
# and dark blue (0,0,160); the underline is a long run of that colour.
eval "$(xdo getwindowgeometry --shell "$window")"
convert "$OUT/2-typed.png" -crop "$((WIDTH - 240))x$((HEIGHT - 120))+$((X + 230))+$((Y + 90))" +repage \
  -fill white +opaque '#0000A0' -fill black -opaque '#0000A0' "$WORK/blue.png"
target=$(convert "$WORK/blue.png" txt:- | awk -F'[,: ]+' '
  /#000000/ { x = $1; y = $2
    if (y == lasty && x == lastx + 1) run++; else { run = 1; start = x }
    if (run >= 18 && !found) { found = 1; print start + 6, y - 4 }
    lastx = x; lasty = y }')
[ -n "$target" ] || fail "no cross-reference found in the entry"
read -r cx cy <<< "$target"
xdo mousemove $((X + 230 + cx)) $((Y + 90 + cy)) click 1
shot 3-cross-reference

xdo key alt+b
shot 4-back

xdo key alt+t
shot 5-large-text
xdo key alt+t

# A second start brings this window to the front and ends at once.
start=$(date +%s%N)
timeout 30 "$PROGRAM" --dict "$DIC" || fail "the second start did not end by itself"
echo "second start ended after $(( ($(date +%s%N) - start) / 1000000 )) ms"
kill -0 "$program" || fail "the first copy ended"

xdo windowactivate --sync "$window" key --clearmodifiers alt+F4 || true
for _ in $(seq 200); do kill -0 "$program" 2> /dev/null || break; sleep 0.1; done
kill -0 "$program" 2> /dev/null && fail "the window did not close"
grep -q "Last position" "$XDG_CONFIG_HOME/lexvra/lexvra.ini" || fail "settings not written"
echo "PASS"
