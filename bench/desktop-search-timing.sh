#!/usr/bin/env bash
# Times the desktop's search as the shell meets it: on a private session
# bus, the first GetInitialResultSet (the bus starts lexvra-search-provider
# through its service file, which opens the dictionary and searches) and the
# GetResultMetas after it, then the same calls again with the helper
# running. Each figure is the median of RUNS runs (a fresh bus and helper
# for each cold run), in milliseconds of wall time around gdbus, with the
# time of a gdbus call that the bus answers itself (its own start and
# round trip) beside them.
#
#   bench/desktop-search-timing.sh [BUILD_DIR] [DICTIONARY] [WORD] [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${1:-build}")
DIC=$(realpath "${2:-$BUILD_DIR/data/lexvra.dic}")
WORD=${3:-serendip}
RUNS=${4:-11}
HELPER=$BUILD_DIR/app/desktopsearch/lexvra-search-provider
[ -x "$HELPER" ] || { echo "no $HELPER: build it first"; exit 1; }
[ -f "$DIC" ] || { echo "no dictionary at $DIC"; exit 1; }

. tests/e2e/work-folder.sh
mkdir -p "$WORK/services"
printf '[D-BUS Service]\nName=org.lexivara.lexvra.SearchProvider\nExec=%s --dict %s --program /bin/true\n' \
  "$HELPER" "$DIC" > "$WORK/services/org.lexivara.lexvra.SearchProvider.service"
export LEXVRA_DBUS_SERVICE_DIR="$WORK/services" WORD RUNS
cat > "$WORK/run.sh" << 'RUN'
set -euo pipefail
ms() { local s=$(date +%s%N); "$@" > /dev/null; echo $(( ($(date +%s%N) - s) / 1000 )); }
shell() {
  gdbus call --session --dest org.lexivara.lexvra.SearchProvider \
    --object-path /org/lexivara/lexvra/SearchProvider \
    --method org.gnome.Shell.SearchProvider2."$@"
}
first=$(ms shell GetInitialResultSet "[\"$WORD\"]")
ids=$(shell GetInitialResultSet "[\"$WORD\"]" | sed 's/^(\(.*\),)$/\1/')
metas=$(ms shell GetResultMetas "$ids")
warm=$(ms shell GetInitialResultSet "[\"$WORD\"]")
warmMetas=$(ms shell GetResultMetas "$ids")
bus=$(ms gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetId)
echo "$first $metas $warm $warmMetas $bus"
RUN
for _ in $(seq "$RUNS"); do tests/e2e/with-session-bus.sh bash "$WORK/run.sh"; done > "$WORK/times"
median() { cut -d' ' -f"$1" "$WORK/times" | sort -n | sed -n "$(( (RUNS + 1) / 2 ))p"; }
fmt() { printf '%d.%03d' $(( $1 / 1000 )) $(( $1 % 1000 )); }
echo "desktop search for \"$WORD\" on $DIC, median of $RUNS runs (ms, wall time around gdbus):"
echo "  first query, starting the helper:  $(fmt "$(median 1)")"
echo "  descriptions after it:             $(fmt "$(median 2)")"
echo "  a query to the running helper:     $(fmt "$(median 3)")"
echo "  descriptions from it:              $(fmt "$(median 4)")"
echo "  a call the bus answers itself:     $(fmt "$(median 5)")"
