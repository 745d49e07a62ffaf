#!/bin/bash
# Air combat from the main menu: Simulation > Create Air Combat opens its dialog. On the field
# NOTGT, whose one start is neither a NORTH nor a SOUTH one, Fly Now! refuses with error 1
# and builds nothing. Opened again on the settings' AOMORI and F-18E, with an SU-27 and a
# MiG-29 at the south starts, Fly Now! builds the flight and takes off at once; it flies
# eight seconds, ends on ESC twice, and the saved flight holds the player at the first north
# start and the two enemies on side 1 under their dogfight pilots.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
e2e_stage_notgt
{
  printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu sim/aircomb" "GUI:SELECT \$activeModalDialog fieldList NOTGT" \
    "GUI:CLICK \$activeModalDialog flynow" "WAITFOR:MODAL" "REM ERROR 1" "GUI:CLICK \$activeModalDialog ok" "WAITFOR:NO_MODAL"
  printf '%s\n' "GUI:CLICK \$mainMenu sim/aircomb" "GUI:CLICK \$activeModalDialog flynow"
  e2e_go
  printf '%s\n' "SLEEP:8000" "REM SNAP a" "SLEEP:1500"
  e2e_end_flight
  e2e_close_result
  echo "FILE:SAVE $e2e_dir/a.krv"
  e2e_quit_flight
} >"$e2e_dir/script.txt"
e2e_start -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP a" 180 && e2e_screenshot a
e2e_wait_exit 150
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Script>>GUI:SELECT \$activeModalDialog fieldList NOTGT" "Script>>GUI:CLICK \$activeModalDialog flynow" \
  "Air combat not created: Start position for at least one airplane is not chosen." "Script>>REM ERROR 1" \
  "Script>>GUI:CLICK \$activeModalDialog flynow" "**** Preparing Simulation ****" "Simulation Ended"
e2e_expect_count "$E2E_OUT" "^Air combat not created" 1
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used|^AUTO-ANSWERED'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
((E2E_SHOT_COLOURS > 16)) || e2e_fail "the flight's frame has $E2E_SHOT_COLOURS colours"

# The player at the first north start, the enemies at the first two south starts on side 1,
# each under an ACE dogfight pilot, the missiles allowed.
e2e_expect_lines "$e2e_dir/a.krv" "ALLOWAAM TRUE" "AIRPLANE F-18E_SUPERHORNET TRUE" "STARTPOS NA NORTH10000_01" "IDENTIFY 0" \
  "AIRPLANE SU-27_FLANKER FALSE" "STARTPOS NA SOUTH10000_01" "IDENTIFY 1" "AIRPLANE MIG-29_FULCRUM FALSE" "STARTPOS NA SOUTH10000_02" "IDENTIFY 1"
e2e_expect_count "$e2e_dir/a.krv" "^DOGFIGHT G7\.00 " 2
e2e_end
