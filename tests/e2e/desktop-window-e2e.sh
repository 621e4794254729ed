#!/usr/bin/env bash
# Whole-program checks of the window as a desktop's window manager handles
# it, on a private X server with openbox, on the dictionary DIC:
# - the first window, without a settings file, lies inside the screen with
#   its frame (at QT_SCALE_FACTOR=2 on a 1920x1080 screen too);
# - a double click on bare background maximises the window and a second one
#   restores it, while a drag there still moves it;
# - a word copied in another program at once after the user leaves the
#   window is looked up, three words in a row.
# Screenshots of each step go to OUT_DIR (desktop-SCREEN-*.png). Exits 77
# (skipped) when the X tools or the program are missing.
#
#   tests/e2e/desktop-window-e2e.sh BUILD_DIR OUT_DIR DIC [SCREEN [SCALE]]
#   tests/e2e/desktop-window-e2e.sh build build/e2e build/data/lexvra.dic 1920x1080 2
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD_DIR/e2e}")
DIC=$(realpath -m "${3:-$BUILD_DIR/sample/lexvra-sample.dic}")
SCREEN=${4:-1280x800}
SCALE=${5:-1}
PROGRAM="$BUILD_DIR/app/lexvra"

for tool in Xvfb openbox xdotool xprop xwininfo xclip xmessage import; do
  if ! command -v "$tool" > /dev/null; then echo "skipped: $tool is missing"; exit 77; fi
done
if [ ! -f "$DIC" ]; then echo "skipped: no dictionary at $DIC"; exit 77; fi
if [ ! -x "$PROGRAM" ]; then echo "skipped: $PROGRAM is not built"; exit 77; fi
if [ -z "${LEXVRA_E2E_ON_XVFB:-}" ]; then
  exec env LEXVRA_XVFB_SCREEN="${SCREEN}x24" tests/e2e/with-xvfb.sh \
    env LEXVRA_E2E_ON_XVFB=1 "$SELF" "$BUILD_DIR" "$OUT" "$DIC" "$SCREEN" "$SCALE"
fi

mkdir -p "$OUT"
. tests/e2e/work-folder.sh
export HOME=$WORK XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
export QT_SCALE_FACTOR=$SCALE
SCREEN_W=${SCREEN%x*}
SCREEN_H=${SCREEN#*x}

xdo() { timeout 10 xdotool "$@"; }
fail() { echo "FAIL: $*"; cat "$WORK/program.log" 2> /dev/null || true; exit 1; }
shot() {
  sleep 0.6
  import -window root "$OUT/desktop-$SCREEN-x$SCALE-$1.png"
  echo "screenshot: $OUT/desktop-$SCREEN-x$SCALE-$1.png"
}
# The window's client geometry (X, Y, WIDTH, HEIGHT, in screen pixels) and
# its frame extents (FL, FR, FT, FB) as the window manager gives them.
geometry() {
  kill -0 "$program" 2> /dev/null || fail "the program ended"
  # xwininfo gives the client's place on the root window (xdotool's counts
  # the frame twice under a reparenting window manager).
  local info
  info=$(timeout 10 xwininfo -id "$window")
  X=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p' <<< "$info")
  Y=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p' <<< "$info")
  WIDTH=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<< "$info")
  HEIGHT=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<< "$info")
  read -r FL FR FT FB < <(xprop -id "$window" _NET_FRAME_EXTENTS |
    sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
  FL=${FL:-0} FR=${FR:-0} FT=${FT:-0} FB=${FB:-0}
}
maximised() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
# Bare background: in the strip under the panes, right of the count text
# and away from the resize corner.
background() {
  geometry
  echo "$((X + WIDTH * 6 / 10)) $((Y + HEIGHT - 9 * SCALE))"
}

. tests/e2e/program-window.sh
start_window "$PROGRAM" --dict "$DIC"
[ -n "$window" ] || fail "no window"
sleep 1
shot 1-first-window

# The first window inside the screen, frame and all.
geometry
echo "window: ${WIDTH}x${HEIGHT} at $X,$Y, frame $FL $FR $FT $FB, screen ${SCREEN_W}x${SCREEN_H}"
[ $((X - FL)) -ge 0 ] && [ $((Y - FT)) -ge 0 ] || fail "the window starts off the screen"
[ $((X + WIDTH + FR)) -le "$SCREEN_W" ] || fail "the window runs off the screen's right"
[ $((Y + HEIGHT + FB)) -le "$SCREEN_H" ] || fail "the window runs off the screen's bottom"

# A double click on bare background maximises and restores.
xdo windowactivate --sync "$window" 2> /dev/null || true
read -r bx by < <(background)
xdo mousemove "$bx" "$by" click --repeat 2 --delay 120 1
for _ in $(seq 30); do maximised && break; sleep 0.1; done
maximised || fail "a double click on the background did not maximise the window"
shot 2-maximised
read -r bx by < <(background)
xdo mousemove "$bx" "$by" click --repeat 2 --delay 120 1
for _ in $(seq 30); do maximised || break; sleep 0.1; done
maximised && fail "a second double click did not restore the window"
# A drag there still moves the window.
geometry
before="$X $Y"
read -r bx by < <(background)
xdo mousemove "$bx" "$by" mousedown 1
for step in 1 2 3 4 5 6; do xdo mousemove "$((bx - 10 * step))" "$((by - 8 * step))"; sleep 0.05; done
xdo mouseup 1
sleep 0.5
geometry
[ "$X $Y" != "$before" ] || fail "a drag on the background did not move the window"
shot 3-moved

# Words copied in another program at once after leaving the window.
xmessage -geometry 300x80+20+20 -name otherProgram "another program" > /dev/null 2>&1 &
pids+=($!)
other=
for _ in $(seq 100); do
  other=$(timeout 10 xdotool search --onlyvisible --classname otherProgram 2> /dev/null | head -1 || true)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "no other program's window"
words=(${E2E_WORDS:-serendipity lucky game})
for word in "${words[@]}"; do
  xdo windowactivate --sync "$window" 2> /dev/null || true
  sleep 0.3
  # Leave the window and copy at once, as a quick user does.
  xdo windowactivate --sync "$other" 2> /dev/null || true
  printf '%s' "$word" | xclip -selection clipboard
  sleep 1
done
shot 4-copied-after-leaving
# Closed as the user closes it (SIGTERM does what the close box does), which
# writes the History list.
kill -TERM "$program"
for _ in $(seq 100); do kill -0 "$program" 2> /dev/null || break; sleep 0.1; done
kill -0 "$program" 2> /dev/null && fail "the window did not close"
history="$WORK/config/lexvra/history.txt"
for word in "${words[@]}"; do
  grep -qP "\t$word\$" "$history" || fail "$word, copied right after leaving, was not looked up: $(cat "$history" 2>&1)"
done
echo "desktop-window-e2e ($SCREEN at x$SCALE): inside the screen, double click, drag, copies after leaving"
