#!/bin/bash
# -flykrv flies a flight file: the unflown fixture takes off at the centring screen, runs,
# and ends on ESC twice back in the menu; once its result is closed -autoexit ends the program. The dive fixture,
# which may not go on, crashes and ends by itself three seconds later; in the menu its
# player's final state is DEAD.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cp "$(dirname "$0")/data/unflown.krv" "$(dirname "$0")/data/dive.krv" "$e2e_dir/"

printf '%s\n' "WAITFOR:FLYING" "RAWKEY:SPACE" "SLEEP:1000" "RAWKEY:ESC" "RAWKEY:ESC" "WAITFOR:GUI" "WAITFOR:MODAL" "GUI:CLICK \$activeModalDialog close" >"$e2e_dir/unflown.txt"
e2e_run -flykrv "$e2e_dir/unflown.krv" -autoexit -script "$e2e_dir/unflown.txt"
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Preparation Done." "Simulation Ended" "Post Simulation Process done"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"

# Without -autoexit, so that the assertion runs in the menu; the window's close request ends
# the program once it held. The result dialog opens first; the dive and its three seconds
# took longer than 20 s on a loaded two-core machine.
printf '%s\n' "WAITFOR:FLYING" "RAWKEY:SPACE" "WAITFOR:GUI,90000" "WAITFOR:MODAL" "ASSERT:FINALSTATE DEAD" "REM asserted" >"$e2e_dir/dive.txt"
e2e_start -flykrv "$e2e_dir/dive.krv" -script "$e2e_dir/dive.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM asserted" 150 && e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended" "Script>>ASSERT:FINALSTATE DEAD" "Script>>REM asserted"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"

e2e_end
