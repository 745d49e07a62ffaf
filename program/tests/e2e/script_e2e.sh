#!/bin/bash
# A script drives the program line by line to its end: a sleep holds the next line back
# without stopping the frames, waits with and without a limit that hold go on, a flown flight
# file loads in the menu and its player airplane's final state is asserted, and File > Exit
# with the discard and exit questions answered ends the program with status 0.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cp "$(dirname "$0")/data/aomori_hop.dat" "$HOME/"
script=(
  "REM The program at work under a script"
  "SLEEP:2500"
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "FILE:OPEN ~/aomori_hop.dat"
  "ASSERT:FINALSTATE ground"
  "GUI:CLICK \$mainMenu file/exit"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK confirmDeleteDlg ok"
  "GUI:CLICK \$activeModalDialog ok"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"

# Looked for below the directory the program was started from.
e2e_start -script script.txt
e2e_wait_line "$E2E_OUT" "Script>>SLEEP:2500" 60
slept=$(date +%s%N)
e2e_wait_line "$E2E_OUT" "Script>>WAITFOR:GUI" 60
# The driver sees the sleep's line some time after the program wrote it (its polls, and a
# loaded machine), so the gap it measures can fall short of the sleep; a second's margin
# still tells a sleep that holds the next line back from one that does not.
slept_ms=$((($(date +%s%N) - slept) / 1000000))
((slept_ms >= 1500)) || e2e_fail "the line after SLEEP:2500 ran $slept_ms ms after it"
e2e_wait_exit 60
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_count "$E2E_OUT" '^Script>>SLEEP:' 1  # a sleep is not shown again while it lasts
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_end
