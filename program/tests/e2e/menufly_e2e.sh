#!/bin/bash
# The main road: a flight created in the main menu (AOMORI, MISAWA_RW10, F-15C_EAGLE) is
# flown with Simulation > Fly, ended with ESC twice, its result shown and closed, and the
# program left with File > Exit; the flight is written as the previous flight before its
# take-off. With the no-joystick warning switched on, the warning comes before the take-off
# and its OK goes on to the flight.
source "$(dirname "$0")/e2e_lib.sh"
# The new-flight dialog's first pictures wait for the software renderer to compile their
# shaders, a quarter of a minute on an idle machine: the runs get time for a loaded one.
export KARVELON_SCRIPT_LIMIT=170
e2e_setup

# The script of one run; $1 the lines between Fly and the take-off.
menu_fly_script() {
  echo "WAITFOR:GUI"
  e2e_new_flight AOMORI MISAWA_RW10 F-15C_EAGLE ok
  echo "GUI:CLICK \$mainMenu sim/fly"
  [[ -n "$1" ]] && echo "$1"
  e2e_go
  printf '%s\n' "SLEEP:4000" "REM SNAP fly" "SLEEP:1500"
  e2e_end_flight
  printf '%s\n' "ASSERT:FINALSTATE GROUNDSTATIC" "REM SNAP result" "SLEEP:1500"
  e2e_close_result
  e2e_quit_flight
}

# One run of the script in the file $1; the flight's screenshot is $2-fly.png, the result's
# $2-result.png.
menu_fly_run() {
  rm -f "$e2e_dir/user/prevflight.dat"
  e2e_start -script "$1"
  e2e_wait_line "$E2E_OUT" "Script>>REM SNAP fly" 180 && e2e_screenshot "$2-fly"
  local fly_colours=$E2E_SHOT_COLOURS
  e2e_wait_line "$E2E_OUT" "Script>>REM SNAP result" 120 && e2e_screenshot "$2-result"
  e2e_wait_exit 120
  e2e_expect_status 0
  e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Preparation Done." "Script>>REM SNAP fly" "Simulation Ended" \
    "Script>>ASSERT:FINALSTATE GROUNDSTATIC" "Script>>REM SNAP result" "Closing-1" "Closing-11"
  e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
  e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
  [[ "$(head -c 8 "$e2e_dir/user/prevflight.dat" 2>/dev/null)" == KRVVERSI ]] || e2e_fail "$2: user/prevflight.dat does not start KRVVERSI"
  # A drawn flight (sky, field, head-up display) has many colours, a cleared screen a few.
  ((fly_colours > 100)) || e2e_fail "$2: the flight's screenshot is no drawn frame ($fly_colours colours)"
  ((E2E_SHOT_COLOURS > 20)) || e2e_fail "$2: the result's screenshot shows no dialog ($E2E_SHOT_COLOURS colours)"
  cmp -s "$e2e_dir/$2-fly.png" "$e2e_dir/$2-result.png" && e2e_fail "$2: the flight and its result look the same"
}

menu_fly_script "" >"$e2e_dir/fly.txt"
menu_fly_run fly.txt menu

e2e_joystick_warning TRUE
menu_fly_script "GUI:CLICK noJoystickDialog ok" >"$e2e_dir/warned.txt"
menu_fly_run warned.txt warned
e2e_expect_lines "$E2E_OUT" "Script>>GUI:CLICK noJoystickDialog ok" "**** Preparing Simulation ****"

e2e_end
