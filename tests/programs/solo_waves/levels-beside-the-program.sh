#!/usr/bin/env bash
# solo-run started from another folder: the underwater planet's first wave plays on the level
# files beside the program (the test autopilot scores on the level's enemies); a copy of the
# program without level files beside it stops with status 1 and names the places it looked at;
# --help prints the options with status 0. Arguments: the solo-run program, a scratch folder
# (emptied first) on the program's file system.
set -u
solo_run="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere" "$scratch/bare"
failed=0
fail() {
  echo "FAILED: $1"
  [ -n "${2:-}" ] && tail -n 20 <<<"$2"
  failed=1
}

cd "$scratch/elsewhere" || exit 1
elsewhere="$(pwd -P)"
output="$("$solo_run" --size 1280x768 --client-size 800x600 --frame-time 0.05 --wave 30 --waves 1 --autopilot 2>&1)"
status=$?
if [ "$status" -eq 0 ] && grep -q "in lockstep, at wave 31$" <<<"$output" &&
  grep -q "planet 3, player 0 scored [1-9]" <<<"$output"; then
  echo "from another folder: wave 30 played on its level"
else
  fail "from another folder, wave 30 was not played on its level (status $status)" "$output"
fi

# A hard link (a copy across file systems), never a symbolic link, which would lead the program
# back to its own folder.
ln "$solo_run" "$scratch/bare/solo-run" 2>/dev/null || cp "$solo_run" "$scratch/bare/solo-run"
bare="$(cd "$scratch/bare" && pwd -P)"
output="$("$scratch/bare/solo-run" --frame-time 0.05 --wave 30 --waves 1 --autopilot 2>&1)"
status=$?
expected="solo-run: the level of planet 3 could not be loaded (looked for $bare/levels/water.lev, then $elsewhere/levels/water.lev)"
if [ "$status" -eq 1 ] && grep -qxF "$expected" <<<"$output"; then
  echo "without its levels: stopped, naming the places it looked at"
else
  fail "without its levels, status $status and not: $expected" "$output"
fi

errors="$scratch/help.err"
output="$("$solo_run" --help 2>"$errors")"
status=$?
if [ "$status" -eq 0 ] && [ ! -s "$errors" ] && grep -q "^usage: solo-run " <<<"$output" &&
  grep -q "^  --autopilot " <<<"$output" && grep -q "^  --help " <<<"$output"; then
  echo "--help: the usage and the options"
else
  fail "--help: status $status" "$output$(cat "$errors")"
fi
exit "$failed"
