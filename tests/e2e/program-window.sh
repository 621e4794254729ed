# Sourced by the whole-program checks and screenshot scripts after
# work-folder.sh: starts the program with the arguments given, its output in
# $program_log ($WORK/program.log unless set), and waits (30 s at most) for
# its main window. Sets `program` (its process, ended with the work folder)
# and `window` (the X window, "" when none came).
#
#   start_window "$PROGRAM" --dict "$DIC"
#   program_log=$WORK/dark.log start_window "$PROGRAM" --dict "$DIC"
start_window() {
  "$@" > "${program_log:-$WORK/program.log}" 2>&1 &
  program=$!
  pids+=($program)
  window=
  for _ in $(seq 300); do
    window=$(timeout 10 xdotool search --onlyvisible --name '^Lexivara \(Vantine' 2> /dev/null |
      head -1 || true)
    [ -n "$window" ] && break
    sleep 0.1
  done
}
