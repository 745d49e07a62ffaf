#!/bin/bash
# -demoforever opens one demonstration after another: a key ends the one running and the
# next opening demonstration (a dogfight or a team's air show, which traces its field,
# airplane and figure) starts in its place, until the window is closed. A start without a
# start mode opens an opening demonstration while the option OPENDEMO is on, a key then
# brings the menu; under -autoexit it opens none.
source "$(dirname "$0")/e2e_lib.sh"
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup

# Endless mode: two demonstrations, the second after the key.
printf '%s\n' "WAITFOR:FLYING" "SLEEP:8000" "RAWKEY:SPACE" "SLEEP:8000" "REM DONE" "SLEEP:60000" >"$e2e_dir/forever.txt"
e2e_start -demoforever -script forever.txt
e2e_wait_line "$E2E_OUT" "Script>>REM DONE" 180 && e2e_screenshot forever
e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
((E2E_SHOT_COLOURS > 100)) || e2e_fail "the demonstration's screenshot is no drawn frame ($E2E_SHOT_COLOURS colours)"
e2e_expect_count "$E2E_OUT" '^\*\*\*\* Preparing Simulation \*\*\*\*$' 2
# The seeded first draw: the Thunderbirds' figure 8 over AOMORI.
e2e_expect_lines "$E2E_OUT" "StartOpeningDemo 0" "Field: AOMORI" "Airplane: F-16C_THUNDERBIRDS" "Acro: 8"
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'

# The opening demonstration of a plain start, ended by a key.
e2e_opening_demo TRUE
printf '%s\n' "WAITFOR:FLYING" "SLEEP:2000" "RAWKEY:SPACE" "WAITFOR:GUI" "GUI:CLICK \$mainMenu file/exit" "GUI:CLICK \$activeModalDialog ok" >"$e2e_dir/opening.txt"
e2e_start -script opening.txt
e2e_wait_exit 180
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "StartOpeningDemo 0" "**** Preparing Simulation ****" "Script>>WAITFOR:FLYING" "Script>>RAWKEY:SPACE" "Script>>WAITFOR:GUI"
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'

# Under -autoexit the option opens nothing.
e2e_run -autoexit
e2e_expect_status 0
e2e_expect_no_line "$E2E_OUT" '^StartOpeningDemo|Preparing Simulation'

# The option off (the harness's seed): a plain start rests in the menu.
e2e_opening_demo FALSE
printf '%s\n' "WAITFOR:GUI" "SLEEP:3000" "GUI:CLICK \$mainMenu file/exit" "GUI:CLICK \$activeModalDialog ok" >"$e2e_dir/menu.txt"
e2e_start -script menu.txt
e2e_wait_exit 120
e2e_expect_status 0
e2e_expect_no_line "$E2E_OUT" '^StartOpeningDemo|Preparing Simulation'
e2e_end
