#!/bin/bash
# Fly Now of the new-flight dialog takes off at once, and Retry from the Simulation menu
# flies the previous flight again after the discard question. Without a previous flight
# Retry answers with its message box and the flight created in the menu stays loaded, as a
# save of it shows.
source "$(dirname "$0")/e2e_lib.sh"
# The new-flight dialog's first pictures wait for the software renderer to compile their
# shaders, a quarter of a minute on an idle machine: the runs get time for a loaded one.
export KARVELON_SCRIPT_LIMIT=170
e2e_setup

# Fly Now, then Retry: two flights, the second of the previous-flight file the first wrote.
{
  echo "WAITFOR:GUI"
  e2e_new_flight AOMORI MISAWA_RW10 F-15C_EAGLE flynow
  e2e_go
  echo "SLEEP:1000"
  e2e_end_flight
  e2e_close_result
  printf '%s\n' "FILE:SAVE $e2e_dir/first.krv" "GUI:CLICK \$mainMenu sim/retry" "GUI:CLICK confirmDeleteDlg ok" "REM retried"
  e2e_go
  echo "SLEEP:1000"
  e2e_end_flight
  e2e_close_result
  e2e_quit_flight
} >"$e2e_dir/retry.txt"
e2e_start -script retry.txt
e2e_wait_exit 240
e2e_expect_status 0
e2e_expect_count "$E2E_OUT" '^\*\*\*\* Preparing Simulation \*\*\*\*$' 2
e2e_expect_count "$E2E_OUT" '^Simulation Ended$' 2
e2e_expect_lines "$E2E_OUT" "Simulation Ended" "Script>>REM retried" "**** Preparing Simulation ****" "Simulation Ended" "Closing-11"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
# The first flight wrote the previous-flight file before its take-off, and the retry flew it.
grep -q 'F-15C_EAGLE' "$e2e_dir/user/prevflight.dat" 2>/dev/null || e2e_fail "no F-15C_EAGLE in the previous-flight file"
grep -q '^FIELDNAM AOMORI ' "$e2e_dir/first.krv" 2>/dev/null || e2e_fail "the first flight was not AOMORI's"
rm -f "$e2e_dir/user/prevflight.dat"

# Negative: no previous-flight file.
{
  echo "WAITFOR:GUI"
  e2e_new_flight AOMORI MISAWA_RW10 F-15C_EAGLE ok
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
