#!/bin/bash
# Option > Calibrate Joystick opens the calibration dialog on a machine without a joystick;
# Calibrate Axes says in a box that no joystick was found, its Erase button leaves an empty
# calibration file in HOME, Esc closes the dialog, and File > Exit ends the program.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
script=(
  "REM The joystick calibration dialog"
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:KEYIN O ALT"
  "GUI:KEYIN J"
  "WAITFOR:MODAL,20000"
  "REM SNAP calib"
  "SLEEP:1500"
  "GUI:CLICK \$activeModalDialog calibrate"
  "GUI:PRINT \$activeModalDialog"
  "GUI:CLICK \$activeModalDialog ok"
  "GUI:CLICK \$activeModalDialog erase"
  "GUI:KEYIN ESC"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu file/exit"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK \$activeModalDialog ok"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"

e2e_start -script script.txt
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP calib" 60
e2e_screenshot calib
((E2E_SHOT_COLOURS > 3)) || e2e_fail "the calibration dialog's screenshot has $E2E_SHOT_COLOURS colours"
e2e_wait_exit 60
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_lines "$E2E_OUT" ">> PRINT \$activeModalDialog" "<< No joystick was found." "Script>>GUI:CLICK \$activeModalDialog ok"
if [[ ! -f "$HOME/.kxjoycalib" ]]; then
  e2e_fail "Erase left no calibration file in HOME"
elif [[ -s "$HOME/.kxjoycalib" ]]; then
  e2e_fail "the calibration file is not empty: $(cat "$HOME/.kxjoycalib")"
fi
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_end
