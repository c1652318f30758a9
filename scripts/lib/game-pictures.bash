# Keys, clicks and pictures (F9) of the real program in a game, for the scripts that play it like
# a player (scripts/e2e-planet-zero, scripts/e2e-bosses). Sourced after drive-program.bash, with
#   log       the program's log
#   folder    its user-data folder, where F9 writes its pictures
#   pictures  the folder the pictures are moved to, by name
# set; the window is drive-program's $window.

count() { grep -c -F -- "$1" "$log" 2>/dev/null || true; }
more_lines() { [ "$(count "$1")" -gt "$2" ]; }

key() {
  xdotool keydown --window "$window" "$1"
  sleep 0.15
  xdotool keyup --window "$window" "$1"
  sleep 0.3
}
# Skips the splash and the title with the second player's fire key (Left Shift, which the
# menus do not use) until the main menu has become the top screen, which saves the user data.
reach_main_menu() {
  for _ in $(seq 1 40); do
    more_lines "Global::saveUserData(): Saving." 0 && return 0
    key Shift_L
  done
  fail "the main menu never came up"
}

# Holds F9 until a new picture exists and moves it to $pictures/NAME.
count_pictures() { compgen -G "$folder/RaxVesperil *.tga" | wc -l || true; }
more_pictures() { [ "$(count_pictures)" -gt "$1" ]; }
shoot() {
  local before newest
  before="$(count_pictures)"
  xdotool keydown F9
  await 10 more_pictures "$before" || fail "no picture for $1"
  xdotool keyup F9
  sleep 0.2
  newest="$(ls -t "$folder"/RaxVesperil\ *.tga | head -n 1)"
  mv "$newest" "$pictures/$1"
}
# A row of pictures NAME-1.tga, NAME-2.tga, ... in quick succession, until the log has the line
# $2 (the end of what is pictured) or $3 pictures are taken; sets $taken. The pictures are read
# back afterwards (reading each back before the next would space them by seconds on a busy
# machine, which also runs the game behind the clock).
shoot_row() {
  taken=0
  until ((taken == $3)) || more_lines "$2" 0; do
    taken=$((taken + 1))
    shoot "$1-$taken.tga"
    sleep 0.2
  done
}
# Succeeds when one of the $2 pictures NAME-N.tga passes the check $3 (a function of N), and
# sets $shown to the first such N; else shows what the first one lacks.
one_shows() {
  local n
  for ((n = 1; n <= $2; n++)); do "$3" "$n" >/dev/null 2>&1 && shown=$n && return 0; done
  (($2 > 0)) && "$3" 1
  return 1
}
