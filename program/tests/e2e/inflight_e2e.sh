#!/bin/bash
# Button functions and keys of a script reach a flight: the in-flight settings page opens and
# ESC closes it without counting toward the end, the head-up display changes colour, F2
# changes the cockpit view to the outside view (the two screenshots differ), the flight is
# paused and released again, the radio menu opens and ESC closes it, ESC twice brings the
# continue question, whose continue button the script clicks (the flight goes on with the
# airplane back on its runway, no crash), and ESC twice and ESC to the question end the
# flight. The autopilot menu opens and ESC closes it, a flight command gives the player's
# airplane a computer pilot, and the radio menu's controller request asks for the nearest
# ILS approach. Once the result is closed the script saves the flight, which keeps the pilot
# as an intention block and the approach as a controller block, and ends the program through
# File > Exit; a second run opens the saved flight and saves it twice, and the two files are
# the same.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
# The fixture places the bare field; here the field brings its own friendly ground objects
# too, the runways' ILS facilities among them, without which no approach is offered.
sed 's/ FALSE LOADAIR:FALSE$/ TRUE IFF:0 LOADAIR:FALSE/' "$(dirname "$0")/data/unflown.krv" >"$e2e_dir/unflown.krv"
mapfile -t end_flight < <(e2e_end_flight)
script=(
  "WAITFOR:FLYING"
  "RAWKEY:SPACE"
  "SLEEP:3000"
  "REM SNAP cockpit"
  "SLEEP:1500"
  "BTNFUNC:INFLIGHTCFG"
  "RAWKEY:ESC"
  "BTNFUNC:CHANGEHUDCOLOR"
  "RAWKEY:F2"
  "SLEEP:1500"
  "REM SNAP out"
  "SLEEP:1500"
  "BTNFUNC:PAUSESIMULATION"
  "BTNFUNC:PAUSESIMULATION"
  "BTNFUNC:OPENAUTOPILOTMENU"
  "SLEEP:500"
  "REM SNAP ap"
  "SLEEP:1000"
  "RAWKEY:ESC"
  "SLEEP:500"
  "BTNFUNC:OPENRADIOCOMMMENU"
  "SLEEP:500"
  "REM SNAP rc"
  "SLEEP:1000"
  "RAWKEY:ESC"
  "SLEEP:500"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "SLEEP:500"
  "GUI:CLICK \$continueDialog continue"
  "SLEEP:1000"
  "FLIGHTCMD:AUTOPILOT \$PLAYER CIRCLE"
  "SLEEP:1000"
  "BTNFUNC:OPENRADIOCOMMMENU"
  "SLEEP:500"
  "RAWKEY:1"
  "SLEEP:500"
  "RAWKEY:1"
  "${end_flight[@]}"
  "GUI:CLICK \$activeModalDialog close"
  "WAITFOR:NO_MODAL,20000"
  "FILE:SAVE $e2e_dir/saved.krv"
  "GUI:CLICK \$mainMenu file/exit"
  "GUI:CLICK confirmDeleteDlg ok"
  "GUI:CLICK \$activeModalDialog ok"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
e2e_start -flykrv "$e2e_dir/unflown.krv" -script "$e2e_dir/script.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP cockpit" 180 && e2e_screenshot cockpit
cockpit_colours=$E2E_SHOT_COLOURS
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP out" 180 && e2e_screenshot out
out_colours=$E2E_SHOT_COLOURS
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP ap" 180 && e2e_screenshot ap
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP rc" 180 && e2e_screenshot rc
e2e_wait_exit 120
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_count "$E2E_OUT" "^Simulation Ended$" 1
# Going on put the airplane back on its runway: it did not crash and end the flight by itself.
e2e_expect_no_line "$E2E_OUT" "^Died of"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
# The question took the GUI line: neither it nor its button was missing.
e2e_expect_lines "$E2E_OUT" ">> CLICK \$continueDialog continue"
e2e_expect_no_line "$E2E_OUT" "not found\.|already been used"
# Drawn frames of the flight (many colours, not a cleared screen), and different views.
((cockpit_colours > 100 && out_colours > 100)) || e2e_fail "a screenshot is no drawn frame ($cockpit_colours and $out_colours colours)"
cmp -s "$e2e_dir/cockpit.png" "$e2e_dir/out.png" && e2e_fail "the cockpit and the outside view look the same"
cmp -s "$e2e_dir/ap.png" "$e2e_dir/rc.png" && e2e_fail "the autopilot menu and the radio menu look the same"
# The saved flight keeps the computer pilot; opened and saved again, it gives the same bytes.
grep -q "^INTENTIO$" "$e2e_dir/saved.krv" || e2e_fail "the saved flight has no INTENTIO block"
grep -q "^BEGINATC$" "$e2e_dir/saved.krv" || e2e_fail "the saved flight has no BEGINATC block"
resave=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "FILE:OPEN $e2e_dir/saved.krv"
  "FILE:SAVE $e2e_dir/b.krv"
  "FILE:OPEN $e2e_dir/b.krv"
  "FILE:SAVE $e2e_dir/c.krv"
  "GUI:CLICK \$mainMenu file/exit"
  "GUI:CLICK confirmDeleteDlg ok"
  "GUI:CLICK \$activeModalDialog ok"
)
printf '%s\n' "${resave[@]}" >"$e2e_dir/resave.txt"
e2e_run -script resave.txt
e2e_expect_status 0
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
grep -q "^INTENTIO$" "$e2e_dir/b.krv" || e2e_fail "the flight saved again lost its INTENTIO block"
cmp -s "$e2e_dir/b.krv" "$e2e_dir/c.krv" || e2e_fail "the flight opened and saved again differs"
e2e_end
