#!/usr/bin/env bash
# Runs a command on a private X server (Xvfb) with a window manager
# (openbox), private runtime and configuration folders, and the xcb
# platform; everything started is ended on exit. Exits 77 (skipped) when
# Xvfb, openbox or xprop is missing or the server does not come up.
#
#   tests/e2e/with-xvfb.sh COMMAND [ARGS...]
set -euo pipefail

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" > /dev/null; then echo "skipped: $tool is missing"; exit 77; fi
done

. "$(dirname "$0")/work-folder.sh"

# The server picks a free display itself and writes its number once it
# accepts connections: tests that start at the same moment cannot end up on
# one display (a number found free by looking can be taken a moment later).
# LEXVRA_XVFB_DISPLAY asks for a number of one's own.
Xvfb ${LEXVRA_XVFB_DISPLAY:+":$LEXVRA_XVFB_DISPLAY"} -displayfd 3 -screen 0 1280x900x24 \
  -nolisten tcp 3> "$WORK/display" > "$WORK/xvfb.log" 2>&1 &
pids+=($!)
display=
for _ in $(seq 100); do
  display=$(cat "$WORK/display" 2> /dev/null || true)
  [ -n "$display" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then echo "skipped: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 77; fi
export DISPLAY=":$display"

export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config"
export XDG_DATA_DIRS="${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
openbox > "$WORK/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done

"$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit $status
