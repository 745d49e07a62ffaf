#!/bin/bash
# Endurance mode from the main menu: Simulation > Fly Endurance Mode opens its dialog, the
# F-18E is chosen in its aircraft chooser and AOMORI in its field list, OK takes off at once;
# the flight flies ten seconds under the remaining-time banner, ends on ESC twice, and the
# saved flight carries the endurance extension's lines with the dialog's opening choices.
# Endurance asks for no targets: on NOTGT, which has no north start positions either, it
# flies with no box, the player standing where the field's origin is (no start position).
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
e2e_joystick_warning FALSE
{
  printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu sim/endurance" "GUI:CLICK \$activeModalDialog changeAircraft" \
    "GUI:SELECT \$activeModalDialog airList F-18E_SUPERHORNET" "GUI:CLICK \$activeModalDialog ok" \
    "GUI:SELECT \$activeModalDialog fieldList AOMORI" "GUI:CLICK \$activeModalDialog ok"
  e2e_go
  printf '%s\n' "SLEEP:10000" "REM SNAP e" "SLEEP:1500"
  e2e_end_flight
  e2e_close_result
  echo "FILE:SAVE $e2e_dir/e.krv"
  e2e_quit_flight
} >"$e2e_dir/script.txt"
e2e_start -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP e" 180 && e2e_screenshot e
e2e_wait_exit 150
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'

# The dialog opens on jets, no Second World War fighters, the missiles on, no wingmen.
e2e_expect_lines "$e2e_dir/e.krv" "EXTENSIO  ENDURANCE " "EXTENSIO  ENDURANCE JET TRUE" "EXTENSIO  ENDURANCE WW2 FALSE" "EXTENSIO  ENDURANCE AAM TRUE"
e2e_expect_count "$e2e_dir/e.krv" "^STARTPOS .*NORTH10000_0[123]$" 1
grep -q '^AIRPLANE .*F-18E_SUPERHORNET' "$e2e_dir/e.krv" || e2e_fail "e.krv has not the chosen aircraft"

# "TIME REMAIN : ..." in green, centred, its bottom 32 pixels below the window's top.
read -r _ _ _ width _ <<<"$("$KX_E2E_WINDOW" place "$e2e_title")"
green=$("$KX_E2E_WINDOW" count "$e2e_dir/e.png" $((width / 2 - 114)) 16 228 16 0 255 0 40)
((green > 200)) || e2e_fail "the remaining-time banner is not in the screenshot ($green green pixels)"

e2e_stage_notgt
{
  printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu sim/endurance" "GUI:SELECT \$activeModalDialog fieldList NOTGT" "GUI:CLICK \$activeModalDialog ok"
  e2e_go
  printf '%s\n' "SLEEP:3000" "REM SNAP notgt" "SLEEP:1500"
  e2e_end_flight
  e2e_close_result
  echo "FILE:SAVE $e2e_dir/notgt.krv"
  e2e_quit_flight
} >"$e2e_dir/notgt.txt"
e2e_start -script "$e2e_dir/notgt.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP notgt" 180 && e2e_screenshot notgt
e2e_wait_exit 150
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used|^<< '
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_expect_lines "$e2e_dir/notgt.krv" "EXTENSIO  ENDURANCE "
e2e_expect_count "$e2e_dir/notgt.krv" "^FIELDNAM NOTGT " 1
e2e_expect_count "$e2e_dir/notgt.krv" "^STARTPOS " 0
((E2E_SHOT_COLOURS > 8)) || e2e_fail "the flight over NOTGT shows $E2E_SHOT_COLOURS colours: nothing drawn"
e2e_end
