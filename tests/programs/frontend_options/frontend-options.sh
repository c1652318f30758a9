#!/usr/bin/env bash
# The option screens end to end, on a private virtual display, driven like a player with the
# mouse and keyboard through xdotool:
#   tests/programs/frontend_options/frontend-options.sh PROGRAM SCREENSHOT-CHECK USERDATA-PROBE
# A first start in an 800x600 window passes the splash and the title to the main menu, gives
# the player a name, then goes through the options: the effect volume goes down four steps, player 1's fire key becomes K,
# the language is changed to German, which restarts the program into the language selection
# and back to a main menu in German, and full screen is switched on. The program is then
# ended; a second start comes up in German and full screen, and after it the user
# configuration and the settings file must hold every change. Pictures (F9, Right Shift+F9)
# are read back at sampled pixels: the volume slider's bars, the options menu redrawn in the
# new language, and the letterbox bars of full screen after the restart.
# E2E_KEEP=1 keeps the run's user-data folder (logs, pictures, files) for a look afterwards.
set -euo pipefail

program="$(realpath "$1")"
checker="$(realpath "$2")"
probe="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"

if [ -z "${DISPLAY:-}" ] || [ -z "${QOV_OPTIONS_ON_DISPLAY:-}" ]; then
  # Run again on a private display of a fixed size.
  export QOV_OPTIONS_ON_DISPLAY=1
  exec timeout 300 "$root/scripts/with-xvfb" -s "-screen 0 1280x1024x24" "$0" "$@"
fi

home="$(mktemp -d)"
pid=
cleanup() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
  if [ -n "${E2E_KEEP:-}" ]; then echo "frontend-options: the run's files are kept in $home"; else rm -rf "$home"; fi
}
trap cleanup EXIT

folder="$home/Fenwright studios/RaxVesperil/5.05zvd"
log="$folder/RaxVesperil.log"
pictures="$home/pictures"
mkdir -p "$folder" "$pictures"
# English, in an 800x600 window: the back buffer is 800x480, one pixel per menu unit.
printf '\xEF\xBB\xBF[Qov]\r\ndefaultLanguage=0\r\n[QovGraphics]\r\nbFullScreen=No\r\nvideoModeWidth=800\r\nvideoModeHeight=600\r\n' \
  >"$folder/RaxVesperil.cfg"

driver=frontend-options
source "$root/scripts/lib/drive-program.bash"
count_lines() { grep -c "$1" "$log" 2>/dev/null || true; }
more_lines() { [ "$(count_lines "$1")" -gt "$2" ]; }

# The 800x600 window shows the 800x480 screen one to one, so drive-program's menu points hold.
# (The display has no window manager: the second start's full screen places the window over the
# whole display itself, which its picture checks.)
key() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep 0.3
}
# Holds the keys until a new picture of that type exists and moves it to $pictures/NAME.
count_pictures() { compgen -G "$folder/RaxVesperil *.$1" | wc -l || true; }
more_pictures() { [ "$(count_pictures "$1")" -gt "$2" ]; }
shoot() {
  local name="$1" type="${1##*.}" before
  shift
  before="$(count_pictures "$type")"
  xdotool keydown "$@"
  await 10 more_pictures "$type" "$before" || fail "no picture for $name"
  xdotool keyup $(printf '%s\n' "$@" | tac)
  sleep 0.2
  local newest
  newest="$(ls -t "$folder"/RaxVesperil\ *."$type" | head -n 1)"
  mv "$newest" "$pictures/$name"
}

# Skips the splash and the title with the second player's fire key (Left Shift, which the
# menus do not use) until the main menu has become the top screen, which saves the user data.
reach_main_menu() {
  local saves="$1" tries
  for tries in $(seq 1 40); do
    more_lines "Global::saveUserData(): Saving." "$saves" && return 0
    key Shift_L
  done
  fail "the main menu never came up"
}
# Where the items are, in menu units.
back=(-305 -200)
main_options=(0 -150)
options_controls=(0 50) options_graphics=(0 0) options_sound=(0 -50) options_language=(0 -150)
sound_volume_down=(-40 50)
controls_keyboard=(0 50) keyboard_player=(0 -100) binding_fire=(0 -50)
graphics_advanced=(257 -200) advanced_full_screen=(-103 25)
german_flag=(100 100)
blank=(370 195) # nothing there on any of these screens

echo "-- first start: English, in a window"
start_program "$home/stdout.1"
reach_main_menu 0
# No player has a name yet: the main menu asks for one first and comes back once it is given.
sleep 0.5
xdotool type --window "$window" --delay 80 -- "Tester"
key Return
await 10 more_lines "Global::saveUserData(): Saving." 1 || fail "the name entry did not lead back to the main menu"
click "${main_options[@]}"
point "${blank[@]}"
sleep 0.5
shoot options-en.bmp Shift_R F9

# Four steps down on the effect volume (24 -> 20); each click is heard at once.
click "${options_sound[@]}"
for i in 1 2 3 4; do click "${sound_volume_down[@]}"; done
point "${blank[@]}"
sleep 0.5
shoot sound.bmp Shift_R F9
click "${back[@]}"

# Player 1's fire key: the capture box takes the next key that goes down.
click "${options_controls[@]}"
click "${controls_keyboard[@]}"
click "${keyboard_player[@]}"
click "${binding_fire[@]}"
sleep 0.3
key k
sleep 0.3
click "${back[@]}"
click "${back[@]}"
click "${back[@]}"

# The language: the program restarts into the selection; the German flag continues.
selections="$(count_lines "Multilanguage mode (-1).")"
click "${options_language[@]}"
await 60 more_lines "Multilanguage mode (-1)." "$selections" || fail "the language change did not restart the program"
# The restarted engine has begun its log anew.
saves="$(count_lines "Global::saveUserData(): Saving.")"
# The restarted input takes the mouse over at its first move and places the pointer where it
# keeps it; the click follows a second move.
point "${blank[@]}"
sleep 1
click "${german_flag[@]}"
reach_main_menu "$saves"
click "${main_options[@]}"
point "${blank[@]}"
sleep 0.5
shoot options-de.bmp Shift_R F9

# Full screen: leaving the display settings resets the device into it.
click "${options_graphics[@]}"
click "${graphics_advanced[@]}"
click "${advanced_full_screen[@]}"
restarts="$(count_lines "Restarting to apply configuration.")"
click "${back[@]}"
await 20 more_lines "Restarting to apply configuration." "$restarts" || fail "leaving the display settings changed nothing"
stop_program

echo "-- second start: in German, full screen"
mv "$log" "$log.first"
start_program "$home/stdout.2"
reach_main_menu 0
shoot main-full.tga F9
stop_program

echo "-- the settings"
"$probe" settings "$folder" >"$home/settings"
expect_setting() { grep -qx "$1" "$2" || fail "$2 lacks $1"; }
expect_setting "soundVolume=20" "$home/settings"
expect_setting "keyFire\[0\]=37" "$home/settings"
expect_setting "bFullScreen=1" "$home/settings"
expect_setting $'defaultLanguage=2\r' "$folder/RaxVesperil.cfg"
expect_setting $'bFullScreen=Yes\r' "$folder/RaxVesperil.cfg"

echo "-- the pictures"
# The sound screen at 800x480: the effect volume's bars end with the 20th; the 20th bar's
# middle and the empty place of the 21st, on the frame's opaque face, sampled. (The bar's green
# within a few steps: the glyphs' dark rim, filtered into a thin stroke, darkens it a little.)
"$checker" "$pictures/sound.bmp" 800 480 "0,0,800,480=*" "513,190,514,191~FF60C060-FF6CD070" "520,190,521,191=FF0A1322"
# The options menu in English and in German: the title differs.
"$checker" --differ "$pictures/options-en.bmp" "$pictures/options-de.bmp" "250,10,550,70"
# Full screen after the restart: the 1280x1024 back buffer with the screen letterboxed
# between black bars.
"$checker" "$pictures/main-full.tga" 1280 1024 "0,0,1280,1024=*" "0,0,1280,128=00000000" "0,896,1280,1024=00000000"
echo "-- option screens passed"
