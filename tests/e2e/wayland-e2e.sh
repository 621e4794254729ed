#!/usr/bin/env bash
# End-to-end check of the window under Wayland: a headless weston on a
# socket of its own, the real main window on it (wayland_window_check), a
# word typed into the search box, the entry checked, and the compositor's
# screenshot of it. Exits 77 (skipped) when weston, Qt's Wayland plugin or
# the dictionary is missing.
#
#   tests/e2e/wayland-e2e.sh [BUILD_DIR] [OUT_DIR] [DICTIONARY] [WORD]
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
OUT=$(realpath -m "${2:-$BUILD_DIR/e2e}")
DIC=${3:-$BUILD_DIR/data/lexvra.dic}
WORD=${4:-dictionary}
CHECK="$BUILD_DIR/tests/e2e/wayland_window_check"

for tool in weston weston-screenshooter; do
  command -v "$tool" > /dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so > /dev/null 2>&1; then
  echo "skipped: Qt's Wayland plugin (qt6-wayland) is missing"
  exit 77
fi
[ -f "$DIC" ] || { echo "skipped: no dictionary at $DIC"; exit 77; }
[ -x "$CHECK" ] || { echo "skipped: $CHECK is not built"; exit 77; }
DIC=$(realpath "$DIC")

mkdir -p "$OUT"
. tests/e2e/work-folder.sh

export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
SOCKET="lexvra-e2e-$$"
# --debug lets weston-screenshooter take the picture; pixman draws without a GPU.
weston --backend=headless-backend.so --use-pixman --socket="$SOCKET" --width=1280 --height=900 \
  --idle-time=0 --debug > "$WORK/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/$SOCKET" ] || { echo "FAIL: weston did not start"; cat "$WORK/weston.log"; exit 1; }
export WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland
unset DISPLAY
# The headless compositor has no keyboard, and Qt 6.4's Wayland text input
# crashes on a key event without one (QWaylandInputDevice::textInput):
# the keys go to the widgets without an input method.
export QT_IM_MODULE=none

# A place saved by an X11 session, which closing under Wayland must keep.
SETTINGS="$WORK/lexvra.ini"
printf '[Settings]\nLast position=300 200 1100 800\n' > "$SETTINGS"
"$CHECK" --dict "$DIC" --settings "$SETTINGS" --word "$WORD" --hold 4000 > "$WORK/check.log" 2>&1 &
check=$!
pids+=($check)
for _ in $(seq 300); do grep -q '^ready' "$WORK/check.log" && break; sleep 0.1; done
grep -q '^ready' "$WORK/check.log" || { echo "FAIL: the window did not show the word"; cat "$WORK/check.log"; exit 1; }
sleep 1
(cd "$WORK" && weston-screenshooter) || { echo "FAIL: no screenshot"; exit 1; }
mv "$WORK"/wayland-screenshot-*.png "$OUT/wayland-typed.png"
echo "screenshot: $OUT/wayland-typed.png"
status=0
wait "$check" || status=$?
cat "$WORK/check.log"
exit $status
