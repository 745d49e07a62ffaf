#!/bin/bash
# A flight saved through File > Save Flight's dialog opens again after a restart through
# File > Open Flight's dialog, the file picked in its list: once by the script's words (the
# list's entry selected, Open clicked), once by the keys a pilot types into the window
# (Tab to the list, End to its last entry, Enter). Each opened flight is the saved one (the
# flown fixture's final state) and replays.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
hop=$e2e_dir/aomori_hop.dat
cp "$(dirname "$0")/data/aomori_hop.dat" "$hop"
saved=$e2e_dir/user/untitled.krv
mapfile -t quit < <(e2e_quit_flight)
replay=("GUI:CLICK \$mainMenu sim/replay" "WAITFOR:REPLAY" "RAWKEY:ESC" "RAWKEY:ESC" "WAITFOR:GUI" "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog close" "WAITFOR:NO_MODAL,20000")

e2e_run_script save.txt "WAITFOR:GUI" "WAITFOR:NO_MODAL,20000" "FILE:OPEN $hop" \
  "GUI:KEYIN F ALT" "GUI:KEYIN S" "WAITFOR:MODAL,20000" "GUI:CLICK \$activeModalDialog open" \
  "WAITFOR:MODAL,20000" "GUI:CLOSEMODAL" "WAITFOR:NO_MODAL,20000" "${quit[@]}"
e2e_expect_lines "$E2E_OUT" "[$saved]"
[[ "$(head -n 1 "$saved" 2>/dev/null)" == "KRVVERSI 20180930" ]] || e2e_fail "File > Save Flight wrote no flight to $saved"

e2e_run_script open.txt "WAITFOR:GUI" "WAITFOR:NO_MODAL,20000" \
  "GUI:KEYIN F ALT" "GUI:KEYIN O" "WAITFOR:MODAL,20000" \
  "GUI:SELECT \$activeModalDialog fileList untitled.krv" "GUI:CLICK \$activeModalDialog open" \
  "WAITFOR:NO_MODAL,20000" "ASSERT:FINALSTATE GROUND" "${replay[@]}" "${quit[@]}"
e2e_expect_lines "$E2E_OUT" "[$saved]"
e2e_expect_no_line "$E2E_OUT" 'Cannot Load File'

script=("WAITFOR:GUI" "WAITFOR:NO_MODAL,20000" "REM KEYS menu" "WAITFOR:MODAL,30000" "REM KEYS browser"
  "WAITFOR:NO_MODAL,30000" "ASSERT:FINALSTATE GROUND" "${replay[@]}" "${quit[@]}")
printf '%s\n' "${script[@]}" >"$e2e_dir/keys.txt"
e2e_start -script keys.txt
e2e_wait_line "$E2E_OUT" "Script>>REM KEYS menu" 60
"$KX_E2E_WINDOW" key "$e2e_title" alt+f o || e2e_fail "File > Open's keys did not reach the window"
# The browser is attached at the drawing that follows the open: the script's next line.
e2e_wait_line "$E2E_OUT" "Script>>REM KEYS browser" 60
"$KX_E2E_WINDOW" key "$e2e_title" Tab Tab Tab Tab End Return || e2e_fail "the browser's keys did not reach the window"
e2e_wait_exit 90
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_lines "$E2E_OUT" "[$saved]"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used|Cannot Load File'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_end
