#!/usr/bin/env bash
# The desktop's search as the shell and the launcher call it: a private
# session bus starts lexvra-search-provider through its D-Bus service file
# on the first call, and gdbus asks it, at the bus name and object paths
# that desktop/org.lexivara.lexvra.search-provider.ini and
# desktop/org.lexivara.lexvra.krunner.desktop give, for a word's entries,
# their names and first senses, and to open one. A stand-in for the window
# program records what it was started with. When run as root, a process of
# another user is refused. Exits 77 (skipped) without gdbus, dbus-daemon or
# the dictionary.
#
#   tests/desktop/desktop-search.sh HELPER DICTIONARY WORD HEADWORD SENSE
#     WORD is typed; HEADWORD with SENSE (a part of its first sense) must be
#     the first result.
set -euo pipefail
cd "$(dirname "$0")/../.."
HELPER=$(realpath "$1")
DIC=$2
WORD=$3 HEADWORD=$4 SENSE=$5

command -v gdbus > /dev/null || { echo "skipped: gdbus is missing"; exit 77; }
[ -f "$DIC" ] || { echo "skipped: no dictionary at $DIC"; exit 77; }
DIC=$(realpath "$DIC")

. tests/e2e/work-folder.sh
ini=desktop/org.lexivara.lexvra.search-provider.ini
runner=desktop/org.lexivara.lexvra.krunner.desktop
key() { sed -n "s/^$2=//p" "$1"; }
export BUS_NAME=$(key "$ini" BusName) SHELL_PATH=$(key "$ini" ObjectPath)
export RUNNER_PATH=$(key "$runner" X-Plasma-DBusRunner-Path)
[ "$(key "$runner" X-Plasma-DBusRunner-Service)" = "$BUS_NAME" ] ||
  { echo "FAIL: the runner and the search provider name different services"; exit 1; }

# The window program's stand-in: one line per start, its arguments.
export OPENED="$WORK/opened"
cat > "$WORK/lexvra" << 'STUB'
#!/bin/sh
printf '%s\n' "$*" >> "$OPENED"
STUB
chmod 755 "$WORK/lexvra"
mkdir -p "$WORK/services"
sed "s|^Exec=.*|Exec=$HELPER --dict $DIC --program $WORK/lexvra --idle-exit 0|" \
  desktop/org.lexivara.lexvra.SearchProvider.service.in > "$WORK/services/$BUS_NAME.service"
sed -i "s|@LEXVRA_SEARCH_PROVIDER_PATH@|$HELPER|" "$WORK/services/$BUS_NAME.service"
export LEXVRA_DBUS_SERVICE_DIR="$WORK/services"
# Another user reaches the bus only when the test can be that user.
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null; then
  export LEXVRA_DBUS_ANY_USER=1
  chmod 711 "$WORK"
fi
export WORD HEADWORD SENSE
cat > "$WORK/calls.sh" << 'CALLS'
set -euo pipefail
fail() { echo "FAIL: $*"; exit 1; }
call() {  # PATH METHOD ARGS...
  local path=$1 method=$2; shift 2
  gdbus call --session --dest "$BUS_NAME" --object-path "$path" --method "$method" "$@"
}
shell=org.gnome.Shell.SearchProvider2
ids=$(call "$SHELL_PATH" $shell.GetInitialResultSet "[\"$WORD\"]")
echo "GetInitialResultSet [$WORD]: $ids"
ENTRY=$(sed -n "s/^(\['\([0-9]*\)'.*/\1/p" <<< "$ids")
[ -n "$ENTRY" ] || fail "no result"
metas=$(call "$SHELL_PATH" $shell.GetResultMetas "[\"$ENTRY\", \"x\", \"-1\", \"99999999\"]")
echo "GetResultMetas: $metas"
grep -qF "${HEADWORD@Q}" <<< "$metas" || fail "no name $HEADWORD"
grep -qF "$SENSE" <<< "$metas" || fail "no first sense $SENSE"
[ "$(grep -o "<${ENTRY@Q}>" <<< "$metas" | wc -l)" -eq 1 ] || fail "ids that name no entry were described"
[ "$(call "$SHELL_PATH" $shell.GetInitialResultSet "[\"q\"]")" = "(@as [],)" ] ||
  fail "a one-letter query was answered"
call "$SHELL_PATH" $shell.GetSubsearchResultSet "[\"$ENTRY\"]" "[\"$WORD\"]" | grep -qF "${ENTRY@Q}" ||
  fail "no subsearch result"

runner=org.kde.krunner1
matches=$(call "$RUNNER_PATH" $runner.Match "$WORD")
echo "Match $WORD: $matches"
case "$matches" in "([(${ENTRY@Q}, ${HEADWORD@Q}"*) ;; *) fail "the first match is not $HEADWORD" ;; esac
grep -qF "$SENSE" <<< "$matches" || fail "no subtext $SENSE"
[ "$(call "$RUNNER_PATH" $runner.Actions)" = "(@a(sss) [],)" ] || fail "actions offered"

# Choosing opens the window on the word; identifiers that name no entry
# open nothing, and a phrase searched for is one argument.
call "$SHELL_PATH" $shell.ActivateResult "$ENTRY" "[\"$WORD\"]" 0 > /dev/null
call "$SHELL_PATH" $shell.ActivateResult "../../etc/passwd" "[\"$WORD\"]" 0 > /dev/null
call "$RUNNER_PATH" $runner.Run "$ENTRY" "''" > /dev/null
call "$RUNNER_PATH" $runner.Run "'-1'" "''" > /dev/null
call "$SHELL_PATH" $shell.LaunchSearch "[\"--dict\", \"x;y\"]" 0 > /dev/null
for _ in $(seq 50); do [ "$(wc -l < "$OPENED" 2> /dev/null || echo 0)" -ge 3 ] && break; sleep 0.1; done
sleep 0.3
printf "started with: %s\n" "$(cat "$OPENED")"
expected=$(printf "%s\n" "--lookup=$HEADWORD" "--lookup=$HEADWORD" "--lookup=--dict x;y")
[ "$(sort "$OPENED")" = "$(sort <<< "$expected")" ] || fail "the window was started otherwise"

if [ -n "${LEXVRA_DBUS_ANY_USER:-}" ]; then
  other=$(setpriv --reuid=65534 --regid=65534 --clear-groups \
    gdbus call --session --dest "$BUS_NAME" --object-path "$SHELL_PATH" \
    --method $shell.GetInitialResultSet "[\"$WORD\"]" 2>&1 || true)
  echo "another user: $other"
  grep -q "AccessDenied" <<< "$other" || fail "another user was answered"
fi
echo PASS
CALLS
tests/e2e/with-session-bus.sh bash "$WORK/calls.sh"
