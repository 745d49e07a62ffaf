#!/bin/bash
# The Flight Record Utility menu driven by its keys: without a flight it has no record; on
# the flown fixture the time interval and the spatial precision are each taken with their
# defaults and answered with a message box, and Edit Flight Record replays in the editing
# form of the replay dialog. The coarsened record is what the flight saved at the exit holds.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
e2e_joystick_warning FALSE
hop=$e2e_dir/aomori_hop.dat
saved=$e2e_dir/coarse.krv
cp "$(dirname "$0")/data/aomori_hop.dat" "$hop"
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "REM no record"
  "GUI:KEYIN U ALT"
  "GUI:KEYIN T"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog ok"
  "FILE:OPEN $hop"
  "WAITFOR:NO_MODAL,20000"
  "REM time interval"
  "GUI:KEYIN U ALT"
  "GUI:KEYIN T"
  "GUI:CLOSEMODAL 1"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog ok"
  "REM space precision"
  "GUI:KEYIN U ALT"
  "GUI:KEYIN S"
  "GUI:CLOSEMODAL 1"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog ok"
  "REM edit record"
  "GUI:KEYIN U ALT"
  "GUI:KEYIN E"
  "WAITFOR:REPLAY"
  "GUI:CLICK \$replayDialog capture0"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "WAITFOR:GUI"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog close"
  "WAITFOR:NO_MODAL,20000"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
e2e_quit_flight >>"$e2e_dir/script.txt"
e2e_run -saveflight "$saved" -script "$e2e_dir/script.txt"
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_lines "$E2E_OUT" ">> CLICK \$replayDialog capture0" "Saved $saved"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used|^AUTO-ANSWERED'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
# The first sample's heading, -1.5707963 in the fixture, to whole steps of 0.001 rad.
heading=$(awk '/^NUMRECOR/ { getline; getline; print $4; exit }' "$saved")
awk -v h="$heading" 'BEGIN { exit !(h != "" && h + 1.570 < 1e-6 && h + 1.570 > -1e-6) }' ||
  e2e_fail "the saved record keeps the heading $heading"
e2e_end
