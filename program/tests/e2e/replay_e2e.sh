#!/bin/bash
# The Simulation menu's replay of an opened flight: it plays, D pauses it with its caption
# and its dialog on show, C plays on, ESC twice ends it and the result dialog opens again;
# the replay dialog's items answer the script while the replay runs.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
mapfile -t replay_hop < <(e2e_replay_hop)
script=(
  "${replay_hop[@]}"
  "SLEEP:2000"
  "RAWKEY:D"
  "GUI:CLICK \$replayDialog capture"
  "REM SNAP pause"
  "SLEEP:1500"
  "RAWKEY:C"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "WAITFOR:GUI"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog close"
  "GUI:CLICK \$replayDialog capture"
  "REM DONE"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
e2e_start -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP pause" 90 && e2e_screenshot pause
[[ "$E2E_SHOT_COLOURS" -gt 16 ]] || e2e_fail "the paused replay is not drawn ($E2E_SHOT_COLOURS colours)"
e2e_wait_line "$E2E_OUT" "Script>>REM DONE" 90 && e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_lines "$E2E_OUT" ">> CLICK \$replayDialog capture" ">> CLICK \$replayDialog capture" "Target [\$replayDialog] not found."
e2e_expect_count "$E2E_OUT" "^Target \[\\\$replayDialog\] not found\.$" 1
e2e_expect_no_line "$E2E_OUT" "Item \[|already been used"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
e2e_end
