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

# The server picks a free display itself and writes its number back
# (-displayfd), so tests started at the same moment never race for one.
# LEXVRA_XVFB_DISPLAY asks for a given display instead; LEXVRA_XVFB_SCREEN
# for another screen than 1280x900x24.
screen=${LEXVRA_XVFB_SCREEN:-1280x900x24}
if [ -n "${LEXVRA_XVFB_DISPLAY:-}" ]; then
  Xvfb ":$LEXVRA_XVFB_DISPLAY" -screen 0 "$screen" -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
  pids+=($!)
  echo "$LEXVRA_XVFB_DISPLAY" > "$WORK/display"
else
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3> "$WORK/display" > "$WORK/xvfb.log" 2>&1 &
  pids+=($!)
fi
server=${pids[-1]}
up=
for _ in $(seq 100); do
  number=$(head -n 1 "$WORK/display" 2> /dev/null || true)
  if [ -n "$number" ]; then
    export DISPLAY=":$number"
    if xprop -root > /dev/null 2>&1; then up=1; break; fi
  fi
  sleep 0.1
done
if [ -z "$up" ]; then echo "skipped: Xvfb did not start"; cat "$WORK/xvfb.log"; exit 77; fi

export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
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
# A check that failed because its X server went away says so.
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ] && ! kill -0 "$server" 2> /dev/null; then
  echo "with-xvfb: the X server on $DISPLAY ended during the check; its log:"
  cat "$WORK/xvfb.log"
fi
exit $status
