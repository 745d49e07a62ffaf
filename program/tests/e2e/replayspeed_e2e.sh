#!/bin/bash
# The airspeed shown in a sped-up replay is the recorded airplane's: the circuit at Aomori
# (an F-18E, never faster than 170 kt) replayed, played for a moment and then very fast
# forward (B), shows a speed within the airplane's range at each check.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
mapfile -t replay_hop < <(e2e_replay_hop)
script=(
  "${replay_hop[@]}"
  "SLEEP:1500"
  "ASSERT:AIRSPEED 0kt 250kt"
  "RAWKEY:B"
  "SLEEP:1000"
  "ASSERT:AIRSPEED 0kt 250kt"
  "SLEEP:1000"
  "ASSERT:AIRSPEED 0kt 250kt"
  "REM checked"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "WAITFOR:GUI"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog close"
  "REM DONE"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
e2e_start -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM DONE" 120 && e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error|ACTUAL AIRSPEED"
e2e_expect_no_line "$E2E_OUT" "Item \[|already been used"
e2e_end
