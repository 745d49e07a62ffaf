#!/bin/bash
# -freeflight sets up a free flight of the named airplane type at a start position of the
# named field and tells the field and the airplane; with -autoexit the run ends in the menu,
# once ESC (which leaves the centring screen), ESC twice and ESC to the continue question have ended a flight that took off
# and its result dialog is closed.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
printf '%s\n' "SLEEP:3000" "RAWKEY:ESC" "SLEEP:1000" "${e2e_end_flight[@]}" "GUI:CLICK \$activeModalDialog close" >"$e2e_dir/end.txt"
e2e_run -freeflight F-18E_SUPERHORNET AOMORI RW10 -autoexit -script "$e2e_dir/end.txt"
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Field:AOMORI" "Airplane:F-18E_SUPERHORNET"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
e2e_end
