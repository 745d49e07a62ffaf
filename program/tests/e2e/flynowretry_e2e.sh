#!/bin/bash
# Retry from the Simulation menu: without a previous flight it answers with its message
# box and the flight created in the menu stays loaded, as a save of it shows.
source "$(dirname "$0")/e2e_lib.sh"
# The new-flight dialog's first pictures wait for the software renderer to compile their
# shaders, a quarter of a minute on an idle machine: the runs get time for a loaded one.
export KARVELON_SCRIPT_LIMIT=170
e2e_setup

# NEW(field, start position, airplane), closed with the given button of the new-flight dialog.
new_flight() {
  printf '%s\n' "GUI:CLICK \$mainMenu sim/create" "GUI:SELECT \$activeModalDialog fieldList $1" \
    "GUI:SELECT \$activeModalDialog playerStpList $2" "GUI:CLICK \$activeModalDialog playerAirBtn" \
    "GUI:SELECT \$activeModalDialog airList $3" "GUI:CLICK \$activeModalDialog ok" "GUI:CLICK \$activeModalDialog $4"
}

# Negative: no previous-flight file.
{
  echo "WAITFOR:GUI"
  new_flight AOMORI MISAWA_RW10 F-15C_EAGLE ok
  printf '%s\n' "GUI:CLICK \$mainMenu sim/retry" "GUI:CLICK confirmDeleteDlg ok" "WAITFOR:MODAL,20000" \
    "REM SNAP noprevflight" "SLEEP:1500" "GUI:CLICK \$activeModalDialog ok" "WAITFOR:NO_MODAL,20000" \
    "FILE:SAVE $e2e_dir/kept.krv" "REM done" "SLEEP:50000"
} >"$e2e_dir/noprev.txt"
e2e_start -script noprev.txt
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP noprevflight" 180 && e2e_screenshot noprevflight
e2e_wait_line "$E2E_OUT" "Script>>REM done" 180
e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR'
[[ -e "$e2e_dir/user/prevflight.dat" ]] && e2e_fail "a previous-flight file was written without a flight"
grep -q '^FIELDNAM AOMORI ' "$e2e_dir/kept.krv" 2>/dev/null || e2e_fail "the created flight did not stay: no AOMORI in kept.krv"
grep -q 'F-15C_EAGLE' "$e2e_dir/kept.krv" 2>/dev/null || e2e_fail "the created flight did not stay: no F-15C_EAGLE in kept.krv"
e2e_end
