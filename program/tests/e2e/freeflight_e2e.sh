#!/bin/bash
# -freeflight sets up a free flight of the named airplane type at a start position of the
# named field, tells the field and the airplane and takes off; with -autoexit the run ends in
# the menu once ESC twice has ended the flight and its result dialog is closed, and
# -saveflight writes the flown flight. The flight settings' cloud type decides the clouds
# made round the player at the take-off: solid or flat ones are seen in the flight and saved
# with it (SLDCLOUD, CLOUDCFG), none without a cloud type. An unknown airplane type, field or
# start position is named on the standard error and ends the program with status 1.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the runs get time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_setup

# One free flight at MISAWA_RW10 under the cloud type $1 (NONE, SOLID or FLAT): its
# screenshot is $1.png, its saved flight ff-$1.krv.
cloud_flight() {
  e2e_joystick_warning FALSE
  echo "CLOUDTYPE $1" >>"$e2e_dir/config/flight.cfg"
  {
    e2e_go
    printf '%s\n' "SLEEP:3000" "REM SNAP $1" "SLEEP:1500"
    e2e_end_flight
    e2e_close_result
  } >"$e2e_dir/$1.txt"
  e2e_start -freeflight F-18E_SUPERHORNET AOMORI MISAWA_RW10 -autoexit -saveflight "$e2e_dir/ff-$1.krv" -script "$e2e_dir/$1.txt"
  e2e_wait_line "$E2E_OUT" "Script>>REM SNAP $1" 180 && e2e_screenshot "$1"
  e2e_wait_exit 200
  e2e_expect_status 0
  e2e_expect_lines "$E2E_OUT" "Field:AOMORI" "Airplane:F-18E_SUPERHORNET" "**** Preparing Simulation ****" "Simulation Ended" "Saved $e2e_dir/ff-$1.krv"
  e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
  e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
  ((E2E_SHOT_COLOURS > 100)) || e2e_fail "$1: the flight's screenshot is no drawn frame ($E2E_SHOT_COLOURS colours)"
}

cloud_flight NONE
e2e_flight_block "$e2e_dir/ff-NONE.krv" SLDCLOUD | grep -q . && e2e_fail "a flight without a cloud type saved solid clouds"
e2e_flight_block "$e2e_dir/ff-NONE.krv" CLOUDCFG | grep -q . && e2e_fail "a flight without a cloud type saved flat clouds"

cloud_flight SOLID
e2e_expect_count "$E2E_OUT" "^400 particles / cloud\.$" 12
[[ "$(e2e_flight_block "$e2e_dir/ff-SOLID.krv" SLDCLOUD | sed -n 2p)" == "0 12" ]] || e2e_fail "ff-SOLID.krv holds no SLDCLOUD block of 12 clouds"
# Two cloudless runs differ in about 200 pixels (the altitude tape): the 12 solid clouds
# cover about 12000 (by more than 16), the flat patches at the horizon about 1000 (by more
# than 8).
e2e_expect_pixels_differ NONE SOLID 16 5000

cloud_flight FLAT
[[ "$(e2e_flight_block "$e2e_dir/ff-FLAT.krv" CLOUDCFG | sed -n 2p)" == "16" ]] || e2e_fail "ff-FLAT.krv holds no CLOUDCFG block of 16 patches"
e2e_expect_pixels_differ NONE FLAT 8 600

# An airplane type, a field or a start position that is not there: the standard error names
# it and the program ends with status 1, as a bad option does; no flight takes off.
unknown_piece() {  # airplane field start-position, the standard error's line
  e2e_run -freeflight "$1" "$2" "$3" -autoexit
  e2e_expect_status 1
  e2e_expect_lines "$E2E_ERR" "$4"
  e2e_expect_no_line "$E2E_OUT" "Preparing Simulation"
}
e2e_joystick_warning FALSE
unknown_piece NO_SUCH_AIRPLANE AOMORI MISAWA_RW10 "-freeflight: no airplane type NO_SUCH_AIRPLANE was found."
unknown_piece F-18E_SUPERHORNET NO_SUCH_FIELD MISAWA_RW10 "-freeflight: no field NO_SUCH_FIELD was found."
unknown_piece F-18E_SUPERHORNET AOMORI NO_SUCH_START "-freeflight: no start position NO_SUCH_START was found on the field AOMORI."
e2e_end
