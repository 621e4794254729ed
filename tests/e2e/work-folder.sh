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
  # Only the processes still this shell's own: an id the script already
  # waited for may by now belong to any process of the machine (ids wrap
  # quickly during a build), and must not be signalled.
  local running
  running=" $(jobs -p | tr '\n' ' ') "
  for pid in "${pids[@]}"; do
    [[ $running == *" $pid "* ]] && kill "$pid" 2> /dev/null || true
  done
  for pid in "${pids[@]}"; do
    [[ $running == *" $pid "* ]] && wait "$pid" 2> /dev/null || true
  done
  rm -rf "$WORK"
}
trap end_work_folder EXIT
