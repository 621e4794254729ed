#!/usr/bin/env bash
# One window per user however the program is started, and no other local
# user can take its place. Under Xvfb with a window manager:
#  1. 20 starts at once, 10 times over: each time exactly one window, the
#     19 other starts end by themselves with status 0;
#  2. with XDG_RUNTIME_DIR unset and the fallback folder TMPDIR/lexvra-UID
#     made by another user, with a listener in it that answers as the
#     program does, the program still starts (and says it runs alone); the
#     same with XDG_RUNTIME_DIR pointing at a folder open to everyone.
# As root the other user is real (nobody, through setpriv); otherwise the
# planted folder is one open to every user, which the same check refuses.
# Exits 77 (skipped) when the X tools are missing.
#
#   tests/e2e/instance-e2e.sh BUILD_DIR DICTIONARY
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$0")/../.."
BUILD_DIR=$(realpath "${1:-build}")
DIC=$(realpath "${2:-$BUILD_DIR/sample/lexvra-sample.dic}")
PROGRAM="$BUILD_DIR/app/lexvra"

for tool in Xvfb openbox xdotool xprop python3; do
  if ! command -v "$tool" > /dev/null; then echo "skipped: $tool is missing"; exit 77; fi
done
if [ ! -x "$PROGRAM" ]; then echo "skipped: $PROGRAM is not built"; exit 77; fi
if [ -z "${LEXVRA_E2E_ON_XVFB:-}" ]; then
  exec tests/e2e/with-xvfb.sh env LEXVRA_E2E_ON_XVFB=1 "$SELF" "$BUILD_DIR" "$DIC"
fi
. tests/e2e/work-folder.sh

fail() { echo "FAIL: $*"; cat "$WORK"/*.log 2> /dev/null | tail -40 || true; exit 1; }
TITLE='Lexivara \(Vantine Edition\)'
windows() { timeout 10 xdotool search --onlyvisible --name "^$TITLE" 2> /dev/null | wc -l || true; }
running() {
  local n=0
  for pid in "$@"; do kill -0 "$pid" 2> /dev/null && n=$((n + 1)); done
  echo "$n"
}

# --- 1. Simultaneous starts --------------------------------------------------
for round in $(seq 10); do
  starts=()
  for i in $(seq 20); do
    "$PROGRAM" --dict "$DIC" > "$WORK/start-$i.log" 2>&1 &
    starts+=($!)
    pids+=($!)
  done
  # The 19 that hand over end within seconds; the one that serves stays.
  for _ in $(seq 150); do
    [ "$(running "${starts[@]}")" -le 1 ] && break
    sleep 0.1
  done
  left=$(running "${starts[@]}")
  [ "$left" -eq 1 ] || fail "round $round: $left copies still run"
  server=
  for pid in "${starts[@]}"; do
    if kill -0 "$pid" 2> /dev/null; then
      server=$pid
    else
      wait "$pid" || fail "round $round: a start that handed over ended with status $?"
    fi
  done
  for _ in $(seq 100); do [ "$(windows)" -ge 1 ] && break; sleep 0.1; done
  sleep 0.5  # a second window would be up by now
  count=$(windows)
  [ "$count" -eq 1 ] || fail "round $round: $count windows"
  kill -TERM "$server"
  wait "$server" || fail "round $round: the serving copy ended with status $?"
  echo "round $round: one window, 19 starts handed over"
done

# --- 2. Another user's runtime folder ------------------------------------------
# A listener that answers every query as the program would, so that a start
# that trusted it would end at once with no window. It takes the place of
# the shell that runs it, so that the process the script ends at exit is
# the listener itself (a child left behind would run on as nobody).
listener() {
  exec python3 - "$1" << 'PY'
import os, socket, struct, sys
path = sys.argv[1]
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(path)
os.chmod(path, 0o777)
s.listen(64)
print("listening", flush=True)
while True:
    c, _ = s.accept()
    try:
        if c.recv(4) == struct.pack("<I", 0x400):
            c.sendall(struct.pack("<I", 0xDEAFBEEF))
    except OSError:
        pass
    c.close()
PY
}

shared_tmp="$WORK/tmp"
mkdir -p "$shared_tmp"
chmod 1777 "$shared_tmp"
planted="$shared_tmp/lexvra-$(id -u)"
mkdir "$planted"
as_other=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv > /dev/null; then
  chown 65534:65534 "$planted"
  chmod 0700 "$planted"
  chmod o+x "$WORK"  # so that nobody reaches its folder
  as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  echo "planted folder belongs to nobody"
else
  chmod 0777 "$planted"
  echo "planted folder is open to every user"
fi
"${as_other[@]}" bash -c "$(declare -f listener); listener '$planted/lexvra.socket'" \
  > "$WORK/listener.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q listening "$WORK/listener.log" && break; sleep 0.1; done
grep -q listening "$WORK/listener.log" || fail "the planted listener did not start"

open_runtime="$WORK/open-runtime"
mkdir -p "$open_runtime"
chmod 0777 "$open_runtime"
for case in unset open; do
  if [ "$case" = unset ]; then
    env_args=(-u XDG_RUNTIME_DIR TMPDIR="$shared_tmp")
  else
    env_args=(XDG_RUNTIME_DIR="$open_runtime" TMPDIR="$shared_tmp")
  fi
  env "${env_args[@]}" "$PROGRAM" --dict "$DIC" > "$WORK/planted-$case.log" 2>&1 &
  program=$!
  pids+=($program)
  sleep 3
  kill -0 "$program" 2> /dev/null || fail "XDG_RUNTIME_DIR $case: the program did not start"
  grep -q "no private runtime folder" "$WORK/planted-$case.log" ||
    fail "XDG_RUNTIME_DIR $case: no word of the refused folder"
  [ "$(windows)" -ge 1 ] || fail "XDG_RUNTIME_DIR $case: no window"
  kill -TERM "$program"
  wait "$program" || fail "XDG_RUNTIME_DIR $case: ended with status $?"
  echo "XDG_RUNTIME_DIR $case: started beside the planted folder"
done
[ -z "$(ls -A "$open_runtime")" ] || fail "files left in the open runtime folder"
echo "PASS"
