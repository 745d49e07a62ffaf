#!/bin/bash
# A replay resumed from the replay dialog is flown on as a flight: Resume Flight and Confirm
# Resume hand the hop's airplane to the user, ESC twice asks whether to continue (the replay
# ended at once before, without the question), Y flies on, and ESC twice and ESC end it
# with the result. The hop is made a flight that may go on (CANCONTI TRUE).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
mapfile -t replay_hop < <(e2e_replay_hop)
sed -i 's/^CANCONTI FALSE$/CANCONTI TRUE/' "$e2e_dir/aomori_hop.dat" && grep -qx 'CANCONTI TRUE' "$e2e_dir/aomori_hop.dat" || e2e_fail "the hop cannot be made a flight that may go on"
mapfile -t end_flight < <(e2e_end_flight)
mapfile -t close_result < <(e2e_close_result)
mapfile -t quit < <(e2e_quit_flight)
script=(
  "${replay_hop[@]}"
  "SLEEP:2000"
  "GUI:CLICK \$replayDialog resume"
  "GUI:CLICK \$replayDialog confirmResume"
  "SLEEP:1500"
  "REM SNAP resumed"
  "SLEEP:1500"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "SLEEP:1500"
  "REM SNAP question"
  "SLEEP:1500"
  "RAWKEY:Y"
  "SLEEP:1000"
  "WAITFOR:REPLAY,3000"
  "REM flying on"
  "${end_flight[@]}"
  "REM result"
  "${close_result[@]}"
  "${quit[@]}"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
e2e_start -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP resumed" 90 && e2e_screenshot resumed
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP question" 90 && e2e_screenshot question
[[ "$E2E_SHOT_COLOURS" -gt 16 ]] || e2e_fail "the flight under the question is not drawn ($E2E_SHOT_COLOURS colours)"
e2e_wait_exit 120
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Script>>REM SNAP resumed" "Script>>REM SNAP question" "Script>>REM flying on" "Simulation Ended" "Script>>REM result"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
e2e_end
