#!/bin/bash
# The air race from the main menu: Simulation > Air Race offers the race courses, the flight
# on AOMORI_RACE is flown with Simulation > Fly under the race display, ended, and saved; the
# saved flight carries the racing mode's line.
source "$(dirname "$0")/e2e_lib.sh"
# The new-flight dialog's first pictures wait for the software renderer to compile their
# shaders: the run gets time for a loaded machine.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup

{
  printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu sim/racing" "GUI:SELECT \$activeModalDialog fieldList AOMORI_RACE" \
    "GUI:SELECT \$activeModalDialog playerStpList MISAWA_RW10" "GUI:CLICK \$activeModalDialog ok" "GUI:CLICK \$mainMenu sim/fly"
  e2e_go
  printf '%s\n' "SLEEP:8000" "REM SNAP race" "SLEEP:1500"
  e2e_end_flight
  e2e_close_result
  echo "FILE:SAVE $e2e_dir/race.krv"
  e2e_quit_flight
} >"$e2e_dir/script.txt"
e2e_start -script script.txt
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP race" 180 && e2e_screenshot race
race_colours=$E2E_SHOT_COLOURS
e2e_wait_exit 150
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Script>>REM SNAP race" "Simulation Ended" "Closing-11"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
((race_colours > 100)) || e2e_fail "the race's screenshot is no drawn frame ($race_colours colours)"
grep -qx 'EXTENSIO  RACINGMODE ' "$e2e_dir/race.krv" || e2e_fail "race.krv has no racing-mode line"
e2e_end
