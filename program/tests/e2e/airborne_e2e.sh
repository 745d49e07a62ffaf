#!/bin/bash
# -flykrv of the airborne fixture: the player's F-18E, 3000 m over AOMORI, flies ten seconds
# under a computer pilot, first flying straight and level, then again under the landing
# pilot, and after ESC twice its final state in the menu is still FLYING each time. The
# window's close request ends the program.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cp "$(dirname "$0")/data/air.krv" "$e2e_dir/"
for pilot in STRAIGHT LANDING; do
  script=(
    "WAITFOR:FLYING"
    "RAWKEY:SPACE"
    "FLIGHTCMD:AUTOPILOT \$PLAYER $pilot"
    "SLEEP:10000"
    "RAWKEY:ESC"
    "RAWKEY:ESC"
    "WAITFOR:GUI"
    "WAITFOR:MODAL"
    "ASSERT:FINALSTATE FLYING"
    "REM asserted"
  )
  printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
  e2e_start -flykrv "$e2e_dir/air.krv" -script "$e2e_dir/script.txt"
  e2e_wait_line "$E2E_OUT" "Script>>REM asserted" 80 && e2e_close_window
  e2e_wait_exit 60
  e2e_expect_status 0
  lines=()
  for line in "${script[@]}"; do lines+=("Script>>$line"); done
  e2e_expect_lines "$E2E_OUT" "${lines[@]}"
  e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended"
  e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
done
e2e_end
