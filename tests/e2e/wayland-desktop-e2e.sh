#!/usr/bin/env bash
# The desktop's roads into the window under Wayland, run on a private
# session bus (tests/e2e/with-session-bus.sh): weston on a private X server,
# whose X11 backend gives it a seat (keyboard and pointer; its headless
# backend has none, and without a seat no client has the keyboard focus or
# a clipboard); the stand-in portal with the desktop's colour scheme dark;
# the window (wayland_window_check --shortcut), which must come up dark; and
# another program (wayland_selection_owner) that copies a word while it has
# the focus, as the user copies one in a browser.
#
# The shortcut is pressed (the stand-in's Activate, with an activation
# token). Weston 10 has no xdg-activation, so the window cannot take the
# focus by itself there: it waits, and the user switches to it (Super+Tab);
# the window then reads the clipboard and shows the word's entry. Then
# "lexvra --lookup WORD2" hands WORD2 to the running window. Screenshots of
# the dark window go to OUT_DIR. Exits 77 (skipped) when weston, Xvfb,
# xdotool, Qt's Wayland plugin or the dictionary is missing.
#
#   tests/e2e/with-session-bus.sh tests/e2e/wayland-desktop-e2e.sh \
#       [BUILD_DIR] [OUT_DIR] [DICTIONARY] [WORD] [WORD2]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD_DIR/e2e}")
DIC=${3:-$BUILD_DIR/data/lexvra.dic}
WORD=${4:-zebra}
WORD2=${5-serendipity}  # "": no handed-over word
CHECK="$BUILD_DIR/tests/e2e/wayland_window_check"
OWNER="$BUILD_DIR/tests/e2e/wayland_selection_owner"
PORTAL="$BUILD_DIR/tests/app/portal/stand_in_portal"
PROGRAM="$BUILD_DIR/app/lexvra"

for tool in weston Xvfb xdotool xprop import; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so > /dev/null 2>&1; then
  echo "skipped: Qt's Wayland plugin (qt6-wayland) is missing"
  exit 77
fi
[ -f "$DIC" ] || { echo "skipped: no dictionary at $DIC"; exit 77; }
for built in "$CHECK" "$OWNER" "$PORTAL" "$PROGRAM"; do
  [ -x "$built" ] || { echo "skipped: $built is not built"; exit 77; }
done
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "skipped: no session bus"; exit 77; }
DIC=$(realpath "$DIC")

mkdir -p "$OUT"
. tests/e2e/work-folder.sh

export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"

# The server picks a free display itself (-displayfd), as with-xvfb.sh does.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$WORK/display" > "$WORK/xvfb.log" 2>&1 &
pids+=($!)
display=
for _ in $(seq 100); do
  display=$(head -n 1 "$WORK/display" 2> /dev/null || true)
  [ -n "$display" ] && DISPLAY=":$display" xprop -root > /dev/null 2>&1 && break
  sleep 0.1
done
DISPLAY=":$display" xprop -root > /dev/null 2>&1 || { echo "skipped: Xvfb did not start"; exit 77; }

SOCKET="lexvra-desktop-e2e-$$"
DISPLAY=":$display" weston --backend=x11-backend.so --use-pixman --socket="$SOCKET" \
  --width=1024 --height=768 --idle-time=0 > "$WORK/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$SOCKET" ] || { echo "FAIL: weston did not start"; cat "$WORK/weston.log"; exit 1; }
sleep 1  # the desktop shell's panel

# The desktop: its portal says dark.
"$PORTAL" --color-scheme 1 > "$WORK/portal.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^ready' "$WORK/portal.log" && break; sleep 0.1; done
grep -q '^ready' "$WORK/portal.log" || { echo "FAIL: the stand-in portal did not start"; exit 1; }
press() {
  gdbus call --session --dest org.freedesktop.portal.Desktop \
    --object-path /org/freedesktop/portal/desktop \
    --method org.lexivara.test.StandInPortal.Activate lookup-selection > /dev/null
}
wait_for() {  # FILE LINE SECONDS
  for _ in $(seq $(($3 * 10))); do grep -qx "$2" "$1" && return 0; sleep 0.1; done
  return 1
}
shot() {
  DISPLAY=":$display" import -window root "$OUT/$1"
  echo "screenshot: $OUT/$1"
}

export WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland QT_IM_MODULE=none
unset DISPLAY
SETTINGS="$WORK/lexvra.ini"
printf '[Settings]\nQuick lookup=0\n' > "$SETTINGS"
handed=()
[ -n "$WORD2" ] && handed=(--lookup "$WORD2")
"$CHECK" --dict "$DIC" --settings "$SETTINGS" --shortcut "$WORD" "${handed[@]}" --dark \
  --hold 1500 > "$WORK/check.log" 2>&1 &
check=$!
pids+=($check)
fail() {
  echo "FAIL: $1"
  cat "$WORK/check.log"
  exit 1
}
wait_for "$WORK/check.log" bound 30 || fail "the window did not bind the shortcut and turn dark"
shot wayland-dark.png

# Another program takes the focus and copies the word.
"$OWNER" "$WORD" > "$WORK/owner.log" 2>&1 &
pids+=($!)
wait_for "$WORK/owner.log" offered 20 || fail "the other program did not copy the word"
press
sleep 1
# The user switches to the window, which asked for the focus.
DISPLAY=":$display" xdotool key super+Tab
wait_for "$WORK/check.log" "shown $WORD" 30 || fail "the shortcut did not show $WORD"
sleep 0.5
shot wayland-shortcut.png

# A second start hands a word over and ends (one that runs on has not).
if [ -n "$WORD2" ]; then
if ! timeout 20 "$PROGRAM" --lookup "$WORD2" > "$WORK/second.log" 2>&1; then
  cat "$WORK/second.log"
  fail "lexvra --lookup failed"
fi
wait_for "$WORK/check.log" "shown $WORD2" 30 || fail "lexvra --lookup did not show $WORD2"
sleep 0.5
shot wayland-lookup.png
fi
status=0
wait "$check" || status=$?
cat "$WORK/check.log"
exit $status
