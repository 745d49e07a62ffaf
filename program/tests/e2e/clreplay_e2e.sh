#!/bin/bash
# -replayrecord replays the flown fixture at once: fast forward, END to the last record, ESC
# twice ends the replay, whose result is closed, and -autoexit then ends the program.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cp "$(dirname "$0")/data/aomori_hop.dat" "$e2e_dir/"
script=(
  "WAITFOR:REPLAY"
  "RAWKEY:V"
  "SLEEP:2000"
  "RAWKEY:END"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "WAITFOR:GUI"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog close"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
e2e_run -replayrecord "$e2e_dir/aomori_hop.dat" -autoexit -script "$e2e_dir/script.txt"
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended"
e2e_expect_count "$E2E_OUT" "^Simulation Ended$" 1
e2e_expect_no_line "$E2E_OUT" "not found\.|already been used"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
e2e_end
