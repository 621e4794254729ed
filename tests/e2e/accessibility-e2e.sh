#!/usr/bin/env bash
# The window through AT-SPI as an assistive tool reads it: on a private
# session bus and X server with a window manager, the accessibility bus
# (at-spi2-core) and the program on a dictionary; read-with-atspi.py types a
# word, reads the entry and the selected headword, and follows a link.
# Exits 77 (skipped) without at-spi2-core, pyatspi or the dictionary.
#
#   tests/e2e/accessibility-e2e.sh BUILD_DIR DICTIONARY TYPED SENSE SELECTED LINK TARGET
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "$1")
DIC=$2
shift 2
LAUNCHER=/usr/libexec/at-spi-bus-launcher
[ -x "$LAUNCHER" ] || { echo "skipped: at-spi2-core is missing"; exit 77; }
# Debian's python3, which python3-pyatspi installs for, whatever else is on PATH.
PYTHON=/usr/bin/python3
"$PYTHON" -c 'import pyatspi' 2> /dev/null || { echo "skipped: python3-pyatspi is missing"; exit 77; }
[ -f "$DIC" ] || { echo "skipped: no dictionary at $DIC"; exit 77; }
export LEXVRA_A11Y_DIC=$(realpath "$DIC") LEXVRA_A11Y_PROGRAM=$BUILD_DIR/app/lexvra
# Run inside the bus and the X server, in this same script.
if [ "${1:-}" != "--inside" ]; then
  exec tests/e2e/with-session-bus.sh tests/e2e/with-xvfb.sh "$0" "$BUILD_DIR" "$DIC" --inside "$@"
fi
shift
. tests/e2e/work-folder.sh
"$LAUNCHER" --launch-immediately > "$WORK/atspi.log" 2>&1 &
pids+=($!)
# Qt serves AT-SPI without asking whether a reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$LEXVRA_A11Y_PROGRAM" --dict "$LEXVRA_A11Y_DIC" > "$WORK/lexvra.log" 2>&1 &
pids+=($!)
status=0
"$PYTHON" tests/e2e/read-with-atspi.py "$@" || status=$?
[ $status -eq 0 ] || cat "$WORK/lexvra.log" "$WORK/atspi.log"
exit $status
