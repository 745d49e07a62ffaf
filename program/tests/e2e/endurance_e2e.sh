#!/bin/bash
# -endurance of the command line (two wingmen, level 1, the missiles on): the flight takes
# off at once, flies ten seconds under the remaining-time banner, ends on ESC twice, and once
# its result is closed -autoexit ends the program and -saveflight writes the flight with the
# endurance extension's lines.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
e2e_joystick_warning FALSE
{
  e2e_go
  printf '%s\n' "SLEEP:10000" "REM SNAP e" "SLEEP:1500"
  e2e_end_flight
  e2e_close_result
} >"$e2e_dir/script.txt"
e2e_start -endurance F-18E_SUPERHORNET AOMORI 9 0 1 -autoexit -saveflight "$e2e_dir/e.krv" -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP e" 180 && e2e_screenshot e
e2e_wait_exit 120
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended" "Saved $e2e_dir/e.krv"
e2e_expect_no_line "$E2E_OUT" "not found\.|already been used"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"

# The extension's lines, with the choices of the command line: jets, no Second World War
# fighters, missiles.
e2e_expect_lines "$e2e_dir/e.krv" "EXTENSIO  ENDURANCE " "EXTENSIO  ENDURANCE JET TRUE" "EXTENSIO  ENDURANCE WW2 FALSE" "EXTENSIO  ENDURANCE AAM TRUE"
# The player and the two wingmen at the north starts.
e2e_expect_count "$e2e_dir/e.krv" "^STARTPOS .*NORTH10000_0[123]$" 3

# "TIME REMAIN : ..." in green, centred, its bottom 32 pixels below the window's top: 19
# characters of 12 by 16 pixels.
read -r _ _ _ width _ <<<"$("$KX_E2E_WINDOW" place "$e2e_title")"
green=$("$KX_E2E_WINDOW" count "$e2e_dir/e.png" $((width / 2 - 114)) 16 228 16 0 255 0 40)
((green > 200)) || e2e_fail "the remaining-time banner is not in the screenshot ($green green pixels)"
e2e_end
