#!/bin/bash
# A script that goes wrong ends the program with status 1 and says why on the standard
# error: a line that is no command, an assertion without its value, a blank inside a
# command's word, an unknown wait, a flight file that cannot be read, a wait whose limit
# runs out, a wait without a limit that outlasts the script's time limit, a click on a
# disabled button, and an assertion that does not hold, on a loaded flight and after a
# flown one. The lines after the failing one never run. A menu item that is not there is
# only reported, and the script goes on.
# A failure after the aircraft chooser drew its models (weapons on the pylons), and a wait
# that runs out while a message box is open, end with the same status: the models, static
# ones too, give their GPU objects back before the process ends, never after.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cp "$(dirname "$0")/data/aomori_hop.dat" "$HOME/"

run_script() {  # script lines...
  printf '%s\n' "$@" "REM never reached" >"$e2e_dir/script$((e2e_runs + 1)).txt"
  e2e_run -script "$e2e_dir/script$((e2e_runs + 1)).txt"
  e2e_expect_status 1
  e2e_expect_no_line "$E2E_OUT" '^Script>>REM never reached$'
}

run_script "WAITFOR:GUI" "NOSUCHCOMMAND one, two"
e2e_expect_lines "$E2E_OUT" "Script>>WAITFOR:GUI" "Script>>NOSUCHCOMMAND one, two"
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  NOSUCHCOMMAND one, two"

# The command forms a script can get wrong: an assertion without its value, a blank inside
# a command's word, an unknown wait and a flight file that cannot be read.
run_script "WAITFOR:GUI" "ASSERT:FINALSTATE"
e2e_expect_lines "$E2E_ERR" "ProcessAssertCommand" "  Fatal Error: Too few arguments." "  CMD: FINALSTATE"
run_script "WAITFOR:GUI" "GUI :CLICK x y"
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  GUI :CLICK x y"
run_script "WAITFOR:GUI" "WAITFOR:NOSUCH"
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  Unknown WAITFOR condition: WAITFOR:NOSUCH"
run_script "WAITFOR:GUI" "FILE:OPEN $e2e_dir/nosuch.krv"
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  FILE: Could not load the flight file." "  CMD: OPEN $e2e_dir/nosuch.krv"

# A menu item that is not there is reported, and the script goes on to its end.
printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu sim/nosuch" "GUI:CLICK \$mainMenu file/exit" "GUI:CLICK \$activeModalDialog ok" >"$e2e_dir/nosuch.txt"
e2e_run -script "$e2e_dir/nosuch.txt"
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Script>>GUI:CLICK \$mainMenu sim/nosuch" "Item [sim/nosuch] not found." "Script>>GUI:CLICK \$activeModalDialog ok" "Closing-11"
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'

run_script "WAITFOR:FLYING,1000"
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  WAITFOR timed out: WAITFOR:FLYING,1000"

KARVELON_SCRIPT_LIMIT=3
run_script "WAITFOR:FLYING"
KARVELON_SCRIPT_LIMIT=60
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  Script time limit reached."

# Without a flight Fly Now is disabled: a pilot's click on it does nothing.
run_script "WAITFOR:GUI" "GUI:CLICK mainDialog flynow"
e2e_expect_lines "$E2E_OUT" "Script>>GUI:CLICK mainDialog flynow" "Item [flynow] is disabled."
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  GUI: The item is disabled." "  CMD: CLICK mainDialog flynow"
e2e_expect_no_line "$E2E_OUT" "Preparing Simulation"

# The chooser's previews wait, under a loaded machine, for the software renderer.
e2e_time_limit=150
KARVELON_SCRIPT_LIMIT=120
run_script "WAITFOR:GUI" "GUI:CLICK \$mainMenu sim/create" "GUI:SELECT \$activeModalDialog fieldList AOMORI" \
  "GUI:CLICK \$activeModalDialog playerAirBtn" "GUI:SELECT \$activeModalDialog airList F-18E_SUPERHORNET" "REM chosen" "NOSUCHCOMMAND after the chooser"
e2e_expect_lines "$E2E_OUT" "Script>>REM chosen" "Script>>NOSUCHCOMMAND after the chooser"
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  NOSUCHCOMMAND after the chooser"

run_script "WAITFOR:GUI" "GUI:CLICK \$mainMenu file/exit" "WAITFOR:MODAL,20000" "WAITFOR:FLYING,1000"
e2e_expect_lines "$E2E_ERR" "SCRIPT ERROR!" "  WAITFOR timed out: WAITFOR:FLYING,1000"
e2e_time_limit=90
KARVELON_SCRIPT_LIMIT=60

run_script "WAITFOR:GUI" "FILE:OPEN ~/aomori_hop.dat" "ASSERT:FINALSTATE FLYING"
e2e_expect_lines "$E2E_ERR" "ACTUAL FINALSTATE=GROUND" "ProcessAssertCommand" "  Assertion Error." "  CMD: FINALSTATE FLYING"

# After a flight: the dive fixture crashes and ends by itself; its final state DEAD holds,
# another does not.
cp "$(dirname "$0")/data/dive.krv" "$HOME/"
# A loaded machine draws the flight's first frames slowly (the software renderer compiles
# its shaders, the map caches and the clouds are made): the run gets time for it.
printf '%s\n' "WAITFOR:FLYING" "RAWKEY:SPACE" "WAITFOR:GUI,120000" "WAITFOR:MODAL" "ASSERT:FINALSTATE DEAD" "ASSERT:FINALSTATE GROUND" "REM never reached" >"$e2e_dir/dive.txt"
e2e_time_limit=200
KARVELON_SCRIPT_LIMIT=170 e2e_run -flykrv "$HOME/dive.krv" -script "$e2e_dir/dive.txt"
e2e_expect_status 1
e2e_expect_lines "$E2E_OUT" "Simulation Ended" "Script>>ASSERT:FINALSTATE DEAD" "Script>>ASSERT:FINALSTATE GROUND"
e2e_expect_lines "$E2E_ERR" "ACTUAL FINALSTATE=DEAD" "ProcessAssertCommand" "  Assertion Error." "  CMD: FINALSTATE GROUND"
e2e_expect_no_line "$E2E_OUT" '^Script>>REM never reached$'
e2e_end
