#!/bin/bash
# Continue puts the airplane back at its start as a new flight would, and the result does
# not take that for a landing. A flight from MISAWA's runway 10 is taken off by the autopilot
# menu's take-off pilot; once it flies, ESC twice and Y at the question go on from the
# runway, where the airplane stays at rest without the pilot; ESC twice and ESC end the
# flight; the result's landing analysis finds no landing.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine flies the software-drawn frames slowly: the take-off gets time for it.
export KARVELON_SCRIPT_LIMIT=240
e2e_time_limit=270
e2e_setup
mapfile -t new_flight < <(e2e_new_flight AOMORI MISAWA_RW10 F-18E_SUPERHORNET flynow)
mapfile -t go < <(e2e_go)
mapfile -t end_flight < <(e2e_end_flight)
mapfile -t close_result < <(e2e_close_result)
mapfile -t quit < <(e2e_quit_flight)
script=(
  "WAITFOR:GUI"
  "${new_flight[@]}"
  "${go[@]}"
  "SLEEP:3000"
  "BTNFUNC:OPENAUTOPILOTMENU"
  "SLEEP:500"
  "RAWKEY:4"
  "SLEEP:40000"
  "ASSERT:FINALSTATE FLYING"
  "REM airborne"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "SLEEP:1500"
  "RAWKEY:Y"
  "SLEEP:2000"
  "REM continued"
  "SLEEP:6000"
  "ASSERT:AIRSPEED 0kt 5kt"
  "REM at rest"
  "${end_flight[@]}"
  "REM result"
  "${close_result[@]}"
  "${quit[@]}"
)
e2e_run_script script.txt "${script[@]}"
# The result's analysis of the one stretch of the one airplane finds no landing in it.
e2e_expect_lines "$E2E_OUT" "Script>>REM airborne" "Script>>REM continued" "Script>>REM at rest" "Simulation Ended" "0 landings." "Script>>REM result"
e2e_expect_count "$E2E_OUT" '^[0-9]+ landings\.$' 1
e2e_expect_no_line "$E2E_OUT" 'Vertical Speed at touch down'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_end
