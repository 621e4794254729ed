#!/usr/bin/env bash
# Takes the screenshots that the AppStream metainfo lists, under Xvfb with a
# window manager: the main window with an entry, and a full-text search with
# its hits marked. Run it again whenever the window changes; it overwrites
# the PNGs.
#
#   desktop/take-screenshots.sh [--build DIR] [--dict FILE] [--out DIR] [--display :N]
#
# Defaults: build/, the dictionary on build/data (else the data path), the
# folder desktop/screenshots/, the first free display from :64.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build
DIC=
OUT=desktop/screenshots
DISPLAY_NUMBER=
while [ $# -gt 0 ]; do
  case "$1" in
    --build) BUILD_DIR=$2; shift 2 ;;
    --dict) DIC=$2; shift 2 ;;
    --out) OUT=$2; shift 2 ;;
    --display) DISPLAY_NUMBER=${2#:}; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--dict FILE] [--out DIR] [--display :N]" >&2; exit 2 ;;
  esac
done
PROGRAM=$(realpath "$BUILD_DIR/app/lexvra")
if [ -z "$DIC" ] && [ -f "$BUILD_DIR/data/lexvra.dic" ]; then DIC=$BUILD_DIR/data/lexvra.dic; fi
DICT_ARGS=()
if [ -n "$DIC" ]; then DICT_ARGS=(--dict "$(realpath "$DIC")"); fi
WIDTH=960
HEIGHT=640

for tool in Xvfb openbox xdotool xprop import; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$PROGRAM" ] || { echo "$PROGRAM is not built" >&2; exit 1; }

mkdir -p "$OUT"
OUT=$(realpath "$OUT")
WORK=$(mktemp -d)
chmod 700 "$WORK"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

display=${DISPLAY_NUMBER:-64}
if [ -z "$DISPLAY_NUMBER" ]; then
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
fi
export DISPLAY=":$display"
Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp > "$WORK/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do xprop -root > /dev/null 2>&1 && break; sleep 0.1; done

# A fresh user: default settings, no running copy to raise.
export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config" XDG_DATA_DIRS=/usr/share
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
openbox > "$WORK/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
  sleep 0.1
done

xdo() { timeout 10 xdotool "$@"; }
shot() {
  sleep 0.8
  import -window "$window" "$OUT/$1.png"
  echo "$OUT/$1.png"
}

"$PROGRAM" "${DICT_ARGS[@]}" > "$WORK/program.log" 2>&1 &
pids+=($!)
window=
for _ in $(seq 300); do
  window=$(xdo search --onlyvisible --name '^Lexivara \(Vantine Edition\)' 2> /dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "the window did not appear" >&2; cat "$WORK/program.log" >&2; exit 1; }
xdo windowactivate --sync "$window" 2> /dev/null || true
xdo windowsize "$window" "$WIDTH" "$HEIGHT"
xdo windowmove "$window" 40 40

xdo type --delay 50 "${SHOT_WORD:-dictionary}"
shot main-window

# Full-text search: Alt+S switches the search bar, Enter searches.
xdo key ctrl+a BackSpace alt+s
xdo type --delay 50 "${SHOT_TERM:-lexicon}"
xdo key Return
# The search runs with a progress bar; the list then shows only its hits.
sleep "${SHOT_SEARCH_WAIT:-5}"
shot full-text
