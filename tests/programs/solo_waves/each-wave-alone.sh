#!/usr/bin/env bash
# Plays each given wave alone, from its own start to the next wave's, with the server and the
# client on screens of different sizes and the test autopilot shooting; every wave must end in
# lockstep. Arguments: the solo-run program, then the waves.
set -u
solo_run="$1"
shift
failed=0
for wave in "$@"; do
  output="$("$solo_run" --size 1280x768 --client-size 800x600 --frame-time 0.05 --wave "$wave" --waves 1 \
    --autopilot 2>&1)"
  if grep -q "in lockstep, at wave $((wave + 1))\$" <<<"$output"; then
    echo "wave $wave: in lockstep at wave $((wave + 1))"
  else
    echo "wave $wave: did not end in lockstep at wave $((wave + 1)):"
    tail -n 20 <<<"$output"
    failed=1
  fi
done
exit "$failed"
