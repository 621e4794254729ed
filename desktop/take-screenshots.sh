#!/usr/bin/env bash
# Takes the screenshots that the AppStream metainfo lists, under Xvfb with a
# window manager: the main window with an entry, a full-text search with
# its hits marked, the games window with the anagrams of a word, and the
# main window again in the dark colours. Run it again whenever the windows
# change; it overwrites the PNGs.
#
#   desktop/take-screenshots.sh [--build DIR] [--dict FILE] [--out DIR] [--display :N]
#
# Defaults: build/, the dictionary on build/data (else the data path), the
# folder desktop/screenshots/, the first free display from :64 (or from :N).
set -euo pipefail
SELF=$(realpath "$0")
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
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/install-deps.sh --tests)" >&2; exit 1; }
done
[ -x "$PROGRAM" ] || { echo "$PROGRAM is not built" >&2; exit 1; }

mkdir -p "$OUT"
OUT=$(realpath "$OUT")

# The shots are taken on a private X server with a window manager, as a
# fresh user: default settings, no running copy to raise.
if [ -z "${LEXVRA_SHOTS_ON_XVFB:-}" ]; then
  status=0
  LEXVRA_XVFB_DISPLAY=${DISPLAY_NUMBER:-64} tests/e2e/with-xvfb.sh \
    env LEXVRA_SHOTS_ON_XVFB=1 "$SELF" --build "$BUILD_DIR" --out "$OUT" ${DIC:+--dict "$DIC"} || status=$?
  # The server script says "skipped" with 77; here no screenshots is a failure.
  [ "$status" -eq 77 ] && exit 1
  exit "$status"
fi
. tests/e2e/work-folder.sh
. tests/e2e/program-window.sh

xdo() { timeout 10 xdotool "$@"; }
shot() {
  sleep 0.8
  import -window "$window" "$OUT/$1.png"
  echo "$OUT/$1.png"
}

start_window "$PROGRAM" "${DICT_ARGS[@]}"
[ -n "$window" ] || { echo "the window did not appear" >&2; cat "$WORK/program.log" >&2; exit 1; }
xdo windowactivate --sync "$window" 2> /dev/null || true
xdo windowsize "$window" "$WIDTH" "$HEIGHT"
xdo windowmove "$window" 40 40

xdo type --delay 50 "${SHOT_WORD:-garden}"
shot main-window

# Full-text search: Alt+S switches the search bar, Enter searches.
xdo key ctrl+a BackSpace alt+s
xdo type --delay 50 "${SHOT_TERM:-lexicon}"
xdo key Return
# The search runs with a progress bar; the list then shows only its hits.
sleep "${SHOT_SEARCH_WAIT:-5}"
shot full-text

# The games window (Alt+G) beside it, with the anagrams of a word's letters.
xdo key alt+g
games=
for _ in $(seq 100); do
  games=$(xdo search --onlyvisible --name '^Games$' 2> /dev/null | head -1 || true)
  [ -n "$games" ] && break
  sleep 0.1
done
[ -n "$games" ] || { echo "the games window did not appear" >&2; cat "$WORK/program.log" >&2; exit 1; }
xdo windowactivate --sync "$games" 2> /dev/null || true
xdo type --delay 50 "${SHOT_LETTERS:-rseuecr}"
xdo key Return
window=$games
shot games

# The dark colours (Options, Colours: Dark), on a new start.
kill "${pids[0]}" 2> /dev/null || true
wait "${pids[0]}" 2> /dev/null || true
mkdir -p "$XDG_CONFIG_HOME/lexvra"
printf '[Settings]\nColour scheme=2\n' > "$XDG_CONFIG_HOME/lexvra/lexvra.ini"
program_log=$WORK/program-dark.log start_window "$PROGRAM" "${DICT_ARGS[@]}"
[ -n "$window" ] || { echo "the dark window did not appear" >&2; cat "$WORK/program-dark.log" >&2; exit 1; }
xdo windowactivate --sync "$window" 2> /dev/null || true
xdo windowsize "$window" "$WIDTH" "$HEIGHT"
xdo windowmove "$window" 40 40
xdo type --delay 50 "${SHOT_WORD:-garden}"
shot main-window-dark
