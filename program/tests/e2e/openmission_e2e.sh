#!/bin/bash
# The shipped missions from the File menu's keys, in the program directory as the build lays
# it out beside the program: Open Mission lists mission/ of the program directory under the
# missions' titles, Patrol is chosen by its title and flown with
# Simulation > Fly after its goal dialog, ended with ESC twice and its result closed.
source "$(dirname "$0")/e2e_lib.sh"
# The flight's first frames wait for the software renderer to compile their shaders.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
e2e_stage_build_layout
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:KEYIN F ALT"
  "GUI:KEYIN M"
  "WAITFOR:MODAL,20000"
  "REM SNAP list"
  "SLEEP:1500"
  "GUI:SELECT \$activeModalDialog missionList Patrol"
  "GUI:CLICK \$activeModalDialog ok"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu sim/fly"
  "WAITFOR:MODAL,20000"
  "REM SNAP goal"
  "SLEEP:1500"
  "GUI:CLICK simInfo ok"
)
{
  printf '%s\n' "${script[@]}"
  e2e_go
  printf '%s\n' "SLEEP:2000"
  e2e_end_flight
  e2e_close_result
  e2e_quit_flight
} >"$e2e_dir/script.txt"
e2e_start -script script.txt
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP list" 120 && e2e_screenshot list
list_colours=$E2E_SHOT_COLOURS
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP goal" 120 && e2e_screenshot goal
e2e_wait_exit 180
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_lines "$E2E_OUT" "[mission/patrol.krv]" "**** Preparing Simulation ****" "Preparation Done." "Simulation Ended" "Closing-1"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used|^AUTO-ANSWERED'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
# The list dialog over the menu has text and frames in more colours than a cleared window.
((list_colours > 8)) || e2e_fail "the list's screenshot shows no dialog ($list_colours colours)"
cmp -s "$e2e_dir/list.png" "$e2e_dir/goal.png" && e2e_fail "the list and the goal dialog look the same"
e2e_end
