#!/usr/bin/env bash
# The settings survive whatever ends the program, in the whole program under
# Xvfb with a window manager: the window is moved, and the new place must be
# in the settings file after SIGTERM or SIGHUP right after the move (the
# window closes as the user closes it), after kill -9 a second later (the
# change was written when it was made), and after the X server goes away
# right after the move (the program writes before it ends). Then F1, in a
# program started from a folder that holds a user-guide.html of its own,
# opens the user guide beside the program in the build folder, not that one.
# Exits 77 (skipped) when the X tools are missing.
#
#   tests/e2e/settings-e2e.sh BUILD_DIR DICTIONARY
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
DIC=$(realpath "${2:-$BUILD_DIR/sample/lexvra-sample.dic}")
PROGRAM="$BUILD_DIR/app/lexvra"

for tool in Xvfb openbox xdotool xprop; do
  if ! command -v "$tool" > /dev/null; then echo "skipped: $tool is missing"; exit 77; fi
done
if [ ! -x "$PROGRAM" ]; then echo "skipped: $PROGRAM is not built"; exit 77; fi
if [ -z "${LEXVRA_E2E_ON_XVFB:-}" ]; then
  exec tests/e2e/with-xvfb.sh env LEXVRA_E2E_ON_XVFB=1 "$SELF" "$BUILD_DIR" "$DIC"
fi
. tests/e2e/work-folder.sh
. tests/e2e/program-window.sh

fail() { echo "FAIL: $*"; cat "$WORK"/program-*.log 2> /dev/null | tail -20 || true; exit 1; }
xdo() { timeout 10 xdotool "$@"; }
INI="$XDG_CONFIG_HOME/lexvra/lexvra.ini"

# Starts the program (with extra environment words in $@) and sets $program
# and $window.
start() {
  program_log=$WORK/program-$case.log start_window env "$@" "$PROGRAM" --dict "$DIC"
  [ -n "$window" ] || fail "$case: no window"
  sleep 1  # placed, and the settings of the start written
}

# The left and top of "Last position" in the settings file.
saved_place() { sed -n 's/^Last position=\([-0-9]*\) \([-0-9]*\) .*/\1 \2/p' "$INI"; }

# Whether the saved place is within 40 pixels of x y (a frame may add its
# border to what the window manager was asked for).
near() {
  read -r sx sy <<< "$(saved_place)"
  [ -n "${sx:-}" ] && [ $(( (sx - $1) * (sx - $1) )) -le 1600 ] && [ $(( (sy - $2) * (sy - $2) )) -le 1600 ]
}

x=100
for case in sigterm sighup kill-9; do
  start
  x=$((x + 60))
  # Well within the store's delay of writing: only the close can write it.
  xdo windowmove --sync "$window" "$x" 150
  sleep 0.2
  case $case in
    sigterm) kill -TERM "$program" ;;
    sighup) kill -HUP "$program" ;;
    kill-9) sleep 1.5; kill -KILL "$program" ;;
  esac
  status=0
  wait "$program" || status=$?
  [ "$case" = kill-9 ] || [ "$status" -eq 0 ] || fail "$case: the program ended with status $status"
  near "$x" 150 || fail "$case: the place saved is '$(saved_place)', not near $x 150"
  echo "$case: the new place was kept ($(saved_place))"
done

# The display goes away: a server of its own, ended right after the move.
case=lost-display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$WORK/lost-display" \
  > "$WORK/xvfb-lost.log" 2>&1 &
server=$!
pids+=($server)
other=
for _ in $(seq 100); do
  other=$(cat "$WORK/lost-display" 2> /dev/null || true)
  [ -n "$other" ] && break
  sleep 0.1
done
[ -n "$other" ] || fail "$case: no second X server"
DISPLAY=":$other" "$PROGRAM" --dict "$DIC" > "$WORK/program-$case.log" 2>&1 &
program=$!
pids+=($program)
window=
for _ in $(seq 300); do
  window=$(DISPLAY=":$other" timeout 10 xdotool search --onlyvisible --name '^Lexivara' 2> /dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "$case: no window"
sleep 1
DISPLAY=":$other" timeout 10 xdotool windowmove --sync "$window" 333 222 || true
sleep 0.2
kill -KILL "$server"
status=0
wait "$program" || status=$?
grep -q "X11 connection broke" "$WORK/program-$case.log" || fail "$case: the program did not lose its display"
near 333 222 || fail "$case: the place saved is '$(saved_place)', not near 333 222"
echo "$case: the new place was kept ($(saved_place)), the program ended with status $status"

# F1 from a folder with a user-guide.html of its own: the desktop is asked
# to open the guide beside the program.
case=help
mkdir -p "$WORK/bin" "$WORK/started"
cat > "$WORK/bin/xdg-open" << OPEN
#!/bin/sh
echo "\$1" >> "$WORK/opened"
OPEN
chmod +x "$WORK/bin/xdg-open"
echo planted > "$WORK/started/user-guide.html"
here=$PWD
cd "$WORK/started"
start PATH="$WORK/bin:$PATH"
cd "$here"
xdo windowactivate --sync "$window" 2> /dev/null || true
xdo key --clearmodifiers F1
for _ in $(seq 50); do [ -s "$WORK/opened" ] && break; sleep 0.1; done
opened=$(cat "$WORK/opened" 2> /dev/null || true)
[ "$opened" = "file://$BUILD_DIR/app/user-guide.html" ] || fail "F1 opened '$opened'"
kill -TERM "$program"
wait "$program" || fail "$case: the program ended with status $?"
echo "help: F1 opened $opened"
echo "PASS"
