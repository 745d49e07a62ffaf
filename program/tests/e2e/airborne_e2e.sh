#!/bin/bash
# -flykrv of the airborne fixture: the player's F-18E, 3000 m over AOMORI, flies ten seconds
# under a computer pilot, first flying straight and level, then again under the landing
# pilot, and after ESC twice and a third ESC to the continue question its final state in the
# menu is still FLYING each time. The window's close request ends the program.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
cp "$(dirname "$0")/data/air.krv" "$e2e_dir/"
mapfile -t end_flight < <(e2e_end_flight)
for pilot in STRAIGHT LANDING; do
  script=(
    "WAITFOR:FLYING"
    "RAWKEY:SPACE"
    "FLIGHTCMD:AUTOPILOT \$PLAYER $pilot"
    "SLEEP:10000"
    "${end_flight[@]}"
    "ASSERT:FINALSTATE FLYING"
    "REM asserted"
  )
  printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
  e2e_start -flykrv "$e2e_dir/air.krv" -script "$e2e_dir/script.txt"
  e2e_wait_line "$E2E_OUT" "Script>>REM asserted" 180 && e2e_close_window
  e2e_wait_exit 120
  e2e_expect_status 0
  lines=()
  for line in "${script[@]}"; do lines+=("Script>>$line"); done
  e2e_expect_lines "$E2E_OUT" "${lines[@]}"
  e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended"
  e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
done
e2e_end
