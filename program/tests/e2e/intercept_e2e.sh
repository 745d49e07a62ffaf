#!/bin/bash
# -intercept of the command line (stealth and heavy bombers allowed, five attackers, no
# wingmen): the mission's goal opens before the take-off and is closed by its ident, the
# flight takes off at once, ends on ESC twice, the result opens on the mission's page, and
# once it is closed -autoexit ends the program and -saveflight writes the flight with the
# interception's lines and goal. On a field without primary targets of the user's side the
# mission is refused with its box and the program stays in the menu.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
e2e_joystick_warning FALSE
{
  printf '%s\n' "WAITFOR:MODAL" "REM SNAP goal" "SLEEP:1500" "GUI:CLICK simInfo ok"
  e2e_go
  echo "SLEEP:3000"
  e2e_end_flight
  printf '%s\n' "REM SNAP res" "SLEEP:1500"
  e2e_close_result
} >"$e2e_dir/script.txt"
e2e_start -intercept F-16_FIGHTING_FALCON AOMORI 1 0 1 0 9 -3 -autoexit -saveflight "$e2e_dir/i.krv" -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP goal" 180 && e2e_screenshot goal
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP res" 180 && e2e_screenshot res
e2e_wait_exit 120
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Script>>GUI:CLICK simInfo ok" "**** Preparing Simulation ****" "Simulation Ended" "Saved $e2e_dir/i.krv"
e2e_expect_no_line "$E2E_OUT" "not found\.|already been used"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
((E2E_SHOT_COLOURS > 8)) || e2e_fail "the result screenshot has only $E2E_SHOT_COLOURS colours"

# The command line's choices in the extension's lines, the goal to defend the targets for
# 900 s, the player at the first runway start.
e2e_expect_lines "$e2e_dir/i.krv" "EXTENSIO  INTERCEPT " "EXTENSIO  INTERCEPT STEALTH TRUE" "EXTENSIO  INTERCEPT BOMB FALSE" \
  "EXTENSIO  INTERCEPT HEAVYBOMBER TRUE" "EXTENSIO  INTERCEPT NUMWINGMAN 0" "EXTENSIO  INTERCEPT NUMATTACKER 5"
e2e_expect_count "$e2e_dir/i.krv" "^MSSNGOAL DEFPRMGND " 1
e2e_expect_count "$e2e_dir/i.krv" "^MSSNGOAL DURATION 900" 1
e2e_expect_count "$e2e_dir/i.krv" "^STARTPOS .*RW10$" 1

# NOTGT, a field without primary targets: the refusal.
e2e_stage_notgt
printf '%s\n' "WAITFOR:MODAL" "GUI:PRINT \$activeModalDialog" "REM refused" "GUI:CLICK \$activeModalDialog ok" >"$e2e_dir/refused.txt"
e2e_run -intercept F-16_FIGHTING_FALCON NOTGT 0 0 0 0 1 0 -autoexit -script "$e2e_dir/refused.txt"
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "<< ERROR!" "<< Intercept Mission is not available for this map" "<< because ground target information is missing" "Script>>REM refused"
e2e_expect_no_line "$E2E_OUT" "Preparing Simulation"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
e2e_end
