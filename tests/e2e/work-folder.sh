# Sourced by the end-to-end and screenshot scripts: a private work folder
# (mode 0700) in $WORK, and the background processes whose ids the script
# appends to `pids` ended and waited for when the script exits, however it
# exits. The folder goes with them.
#
#   . tests/e2e/work-folder.sh
#   some-server & pids+=($!)

WORK=$(mktemp -d)
chmod 700 "$WORK"
pids=()
end_work_folder() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2> /dev/null || true; done
  rm -rf "$WORK"
}
trap end_work_folder EXIT
