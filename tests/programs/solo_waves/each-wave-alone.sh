#!/usr/bin/env bash
# Plays each given wave alone, from its own start to the next wave's, with the server and the
# client on screens of different sizes and the test autopilot shooting; every wave must end in
# lockstep. Arguments: the solo-run program, optionally `--span N` to play N waves from each
# given start instead of one (a planet from its first wave: --span 10), then the waves.
set -u
solo_run="$1"
shift
span=1
if [ "${1:-}" = "--span" ]; then
  span="$2"
  shift 2
fi
failed=0
for wave in "$@"; do
  end=$((wave + span))
  output="$("$solo_run" --size 1280x768 --client-size 800x600 --frame-time 0.05 --wave "$wave" --waves "$span" \
    --autopilot 2>&1)"
  if grep -q "in lockstep, at wave $end\$" <<<"$output"; then
    echo "wave $wave: in lockstep at wave $end"
  else
    echo "wave $wave: did not end in lockstep at wave $end:"
    tail -n 20 <<<"$output"
    failed=1
  fi
done
exit "$failed"
