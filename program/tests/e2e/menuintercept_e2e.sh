#!/bin/bash
# The intercept mission from the main menu: Simulation > Fly Intercept Mission opens its
# dialog, AOMORI is chosen and OK is clicked without other changes; the mission's goal opens
# before the take-off and is closed by its ident, the flight ends on ESC twice, and the saved
# flight carries the dialog's opening choices: one wingman, three attackers, jets, no escort,
# stealth, bombs or heavy bombers. On NOTGT, a field without primary targets, the mission is
# refused by its box and no flight starts.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
e2e_joystick_warning FALSE
{
  printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu sim/intercept" "GUI:SELECT \$activeModalDialog fieldList AOMORI" \
    "GUI:CLICK \$activeModalDialog ok" "WAITFOR:MODAL" "GUI:CLICK simInfo ok"
  e2e_go
  echo "SLEEP:3000"
  e2e_end_flight
  e2e_close_result
  echo "FILE:SAVE $e2e_dir/i.krv"
  e2e_quit_flight
} >"$e2e_dir/script.txt"
e2e_start -script "$e2e_dir/script.txt"
e2e_wait_exit 180
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Script>>GUI:CLICK simInfo ok" "**** Preparing Simulation ****" "Simulation Ended"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_expect_lines "$e2e_dir/i.krv" "EXTENSIO  INTERCEPT " "EXTENSIO  INTERCEPT AIRCOVER FALSE" "EXTENSIO  INTERCEPT STEALTH FALSE" \
  "EXTENSIO  INTERCEPT BOMB FALSE" "EXTENSIO  INTERCEPT HEAVYBOMBER FALSE" "EXTENSIO  INTERCEPT NUMWINGMAN 1" "EXTENSIO  INTERCEPT NUMATTACKER 3" \
  "EXTENSIO  INTERCEPT JET TRUE" "EXTENSIO  INTERCEPT WW2 FALSE"
e2e_expect_count "$e2e_dir/i.krv" "^MSSNGOAL DEFPRMGND " 1

e2e_expect_refused_on_notgt e2e_quit 1 "GUI:CLICK \$mainMenu sim/intercept" \
  "<< ERROR!" "<< Intercept Mission is not available for this map" "<< because ground target information is missing"
e2e_end
