#!/usr/bin/env bash
# Runs a command on a private session bus (dbus-daemon --session with a
# configuration of its own), ended on exit. D-Bus activation looks in
# $LEXVRA_DBUS_SERVICE_DIR when it is set, and nowhere else; the bus socket
# is in a private folder; with LEXVRA_DBUS_ANY_USER set, other users may
# reach it and connect (for checks that a service refuses them). Exits 77 (skipped) when dbus-daemon is missing or
# does not come up.
#
#   tests/e2e/with-session-bus.sh COMMAND [ARGS...]
set -euo pipefail

command -v dbus-daemon > /dev/null || { echo "skipped: dbus-daemon is missing"; exit 77; }

. "$(dirname "$0")/work-folder.sh"
BUS_WORK=$WORK

services=${LEXVRA_DBUS_SERVICE_DIR:-$BUS_WORK/no-services}
mkdir -p "$services"
users=
if [ -n "${LEXVRA_DBUS_ANY_USER:-}" ]; then
  chmod 711 "$BUS_WORK"
  users='<allow user="*"/>'
fi
cat > "$BUS_WORK/session.conf" << CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:path=$BUS_WORK/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
    $users
  </policy>
</busconfig>
CONF
dbus-daemon --nofork --config-file="$BUS_WORK/session.conf" --print-address=1 \
  > "$BUS_WORK/address" 2> "$BUS_WORK/dbus.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$BUS_WORK/address" ] && break; sleep 0.05; done
if [ ! -s "$BUS_WORK/address" ]; then
  echo "skipped: dbus-daemon did not start"
  cat "$BUS_WORK/dbus.log"
  exit 77
fi
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$BUS_WORK/address")
export DBUS_SESSION_BUS_ADDRESS

"$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit $status
