# Starting, waiting for and stopping the real program in a window, for the scripts that drive
# it like a player (scripts/e2e-players, tests/programs/frontend_options/frontend-options.sh).
# Sourced after the caller has set:
#   driver   the name that opens the script's messages
#   program  the program to start, home the XDG_DATA_HOME it gets, log the log it writes
# and may set program_args, an array of arguments for the program.
# The running program's id is kept in $pid, its window in $window.

pid=
window=
output= # the file that takes the program's output, where one was given

# Stops the program if it runs, shows the end of its log (and of its output) and ends the
# script. A program that had already ended is reported with its exit status: an X client whose
# display connection fails exits from inside the X library, its log still ending with the
# clean-exit line of the shutdown that exit runs.
fail() {
  local status
  echo "$driver: $1" >&2
  if [ -n "$pid" ]; then
    if program_ended; then
      status=0
      wait "$pid" 2>/dev/null || status=$?
      echo "-- the program had ended by itself, exit status $status" >&2
    else
      kill -KILL "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null || true
    fi
  fi
  echo "-- the end of the log:" >&2
  tail -n 20 "$log" >&2 2>/dev/null || true
  if [ -n "$output" ] && [ -s "$output" ]; then
    echo "-- the end of the program's output:" >&2
    tail -n 20 "$output" >&2 || true
  fi
  exit 1
}
# Polls every 50 ms for at most $1 seconds until the rest of the line succeeds; the
# program's end stops the wait at once.
await() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    # The program may have ended just after the test above: its end may be what was awaited.
    kill -0 "$pid" 2>/dev/null || { "$@"; return; }
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
# Menu coordinates (origin in the middle, y up) to window pixels, for a window that shows its
# 800 x 480 picture one to one.
point() { xdotool mousemove --window "$window" $((400 + $1)) $((240 - $2)); }
# A press and release of the left button at a menu point, each held long enough for a frame to
# see it. (A script whose screens need another click defines its own after sourcing this.)
click() {
  point "$1" "$2"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  sleep 0.4
}
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
# Presses the left button $1 times where the pointer is (an arrow stepped several times; the
# pointer stays put, so no press waits for a move), in one xdotool run: on a loaded machine
# starting xdotool takes longer than a press.
press_times() {
  local steps=()
  for _ in $(seq 1 "$1"); do steps+=(mousedown 1 sleep 0.15 mouseup 1 sleep 0.25); done
  [ "${#steps[@]}" -eq 0 ] || xdotool "${steps[@]}"
}

# Starts the program (its output into the file $1, where given) without waiting for it; a
# script that starts several programs waits for each with await_program afterwards.
launch_program() {
  output="${1:-}"
  if [ -n "${1:-}" ]; then
    XDG_DATA_HOME="$home" "$program" ${program_args[@]+"${program_args[@]}"} >"$1" 2>&1 &
  else
    XDG_DATA_HOME="$home" "$program" ${program_args[@]+"${program_args[@]}"} &
  fi
  pid=$!
}
# Sets $window to the program's window, where there is one. A search walks every window of
# the display and ends with an X error when one of them goes while it looks (a window the
# program or the window manager makes and drops again as the program starts): it is asked
# again.
find_window() {
  window="$(xdotool search --name '^Tarvolin Qerlo$' 2>/dev/null | head -n 1)" || true
  [ -n "$window" ]
}
# Waits until the started program has loaded and its window has the input focus.
await_program() {
  await 60 grep -qs "Global initialization complete" "$log" || fail "loading never ended"
  await 20 find_window || fail "no window"
  timeout 20 xdotool windowfocus --sync "$window" || fail "the window never took the input focus"
}
# Starts the program (its output into the file $1, where given) and waits until loading has
# ended and its window has the input focus.
start_program() {
  launch_program "$@"
  await_program
}
# SIGTERM ends the program as closing its window does: with status 0 and the clean-exit line
# last in its log. Other signals may be named (TERM TERM HUP): they are sent a few
# milliseconds apart, and the shutdown the first started runs to its end all the same.
stop_program() {
  local status=0 deadline=$((SECONDS + 60)) signals=("${@:-TERM}") sig
  for sig in "${signals[@]}"; do
    kill "-$sig" "$pid"
    sleep 0.003
  done
  until program_ended; do
    ((SECONDS < deadline)) || fail "the program did not end within 60 s of SIG${signals[*]}"
    sleep 0.05
  done
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 0 ] || fail "exit status $status after SIG${signals[*]}"
  [[ "$(tail -n 1 "$log" | tr -d '\r')" == *"Qov::~Qov(): Done. Clean exit." ]] || fail "no clean exit"
}
# Writes an 800 x 480 picture of opaque black (a closed wipe) to $1, in the program's picture
# format, for checks that must fail on it.
black_picture() {
  local pixel="$1.pixel"
  printf '\0\0\0\377' >"$pixel"
  for _ in $(seq 1 19); do cat "$pixel" "$pixel" >"$pixel.2" && mv "$pixel.2" "$pixel"; done
  {
    printf '\0\0\2\0\0\0\0\0\0\0\0\0\040\003\340\001\040\010'
    head -c $((800 * 480 * 4)) "$pixel"
  } >"$1"
  rm -f "$pixel"
}
