#!/bin/bash
# -flykrv flies a flight file: the unflown fixture takes off at the centring screen, runs,
# and ends on ESC twice back in the menu; once its result is closed -autoexit ends the program
# and -saveflight writes the flight. A saved flight flown again keeps its solid or flat
# clouds and saves them unchanged. The dive fixture, which may not go on, crashes and ends by
# itself three seconds later; in the menu its player's final state is DEAD. The mission
# fixture shows its goal before the take-off, with its picture found in the program's
# mission folder by its file name alone; the result opens on the goal's page, and the saved
# flight repeats the goal's lines. A flown flight replays but does not fly again: -flykrv of
# one says so on the standard error and ends with status 1, and the menu's Fly says so in its
# box.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the runs get time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
cp "$(dirname "$0")/data/unflown.krv" "$(dirname "$0")/data/dive.krv" "$(dirname "$0")/data/mission.krv" "$e2e_dir/"
mkdir -p "$e2e_dir/program/mission" && cp "$KX_SOURCE_DIR/runtime/misc/explosion03.png" "$e2e_dir/program/mission/brief.png"

# The unflown fixture flown under the cloud type $1 (SOLID or FLAT) makes its clouds, and
# its flight is saved as $1-first.krv. A flown flight does not fly again, so the unflown
# fixture with the block $2 (SLDCLOUD or CLOUDCFG, whose count line is $3) of that file is
# flown next as $1-again.krv: that flight keeps the clouds it was given and saves the same
# block byte for byte. -flykrv and -saveflight share one file name (the last given
# decides): each run writes the flown flight back over the file it flew.
fly_clouds_twice() {
  e2e_joystick_warning FALSE
  echo "CLOUDTYPE $1" >>"$e2e_dir/config/flight.cfg"
  {
    e2e_go
    echo "SLEEP:1000"
    e2e_end_flight
    e2e_close_result
  } >"$e2e_dir/unflown.txt"
  local run
  for run in first again; do
    cp "$e2e_dir/unflown.krv" "$e2e_dir/$1-$run.krv"
    # Another seed for the second flight: clouds made anew would not be the same.
    [[ $run == again ]] && cat "$e2e_dir/$1-first.block" >>"$e2e_dir/$1-again.krv" && export KARVELON_RANDOM_SEED=4711
    e2e_run -flykrv "$e2e_dir/$1-$run.krv" -autoexit -saveflight "$e2e_dir/$1-$run.krv" -script "$e2e_dir/unflown.txt"
    e2e_expect_status 0
    e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Preparation Done." "Simulation Ended" "Post Simulation Process done" \
      "Saved $e2e_dir/$1-$run.krv"
    e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"
    e2e_flight_block "$e2e_dir/$1-$run.krv" "$2" >"$e2e_dir/$1-$run.block"
  done
  export KARVELON_RANDOM_SEED=20181124
  [[ "$(sed -n 2p "$e2e_dir/$1-first.block")" == "$3" ]] || e2e_fail "$1-first.krv holds no $2 block with the count line \"$3\""
  cmp -s "$e2e_dir/$1-first.block" "$e2e_dir/$1-again.block" || e2e_fail "the $2 blocks of $1-first.krv and $1-again.krv differ"
}
fly_clouds_twice SOLID SLDCLOUD "0 12"
fly_clouds_twice FLAT CLOUDCFG 16

# Without -autoexit, so that the assertion runs in the menu; the window's close request ends
# the program once it held. The result dialog opens first.
e2e_joystick_warning FALSE
{
  e2e_go
  printf '%s\n' "WAITFOR:GUI" "WAITFOR:MODAL" "ASSERT:FINALSTATE DEAD" "REM asserted"
} >"$e2e_dir/dive.txt"
e2e_start -flykrv "$e2e_dir/dive.krv" -script "$e2e_dir/dive.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM asserted" 180 && e2e_close_window
e2e_wait_exit 120
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "**** Preparing Simulation ****" "Simulation Ended" "Script>>ASSERT:FINALSTATE DEAD" "Script>>REM asserted"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"

e2e_joystick_warning FALSE
{
  printf '%s\n' "WAITFOR:MODAL" "REM SNAP goal" "SLEEP:1500" "GUI:CLICK simInfo ok"
  e2e_go
  echo "SLEEP:1000"
  e2e_end_flight
  printf '%s\n' "REM SNAP result" "SLEEP:1500"
  e2e_close_result
} >"$e2e_dir/mission.txt"
cp "$e2e_dir/mission.krv" "$e2e_dir/mission-flown.krv"
e2e_start -flykrv "$e2e_dir/mission-flown.krv" -autoexit -saveflight "$e2e_dir/mission-flown.krv" -script "$e2e_dir/mission.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP goal" 180 && e2e_screenshot goal
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP result" 180 && e2e_screenshot result
e2e_wait_exit 120
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "STARTPNG=pictures/brief.png" "Trying... brief.png" "Trying... mission/brief.png" "**** Preparing Simulation ****" \
  "Simulation Ended" "Saved $e2e_dir/mission-flown.krv"
e2e_expect_no_line "$E2E_OUT" "Trying... /.*brief.png$|Refused the mission picture"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error|Error in mission goal description"
[[ "$(grep '^MSSNGOAL ' "$e2e_dir/mission-flown.krv" 2>/dev/null)" == "$(grep '^MSSNGOAL ' "$e2e_dir/mission.krv")" ]] ||
  e2e_fail "mission-flown.krv does not repeat the mission goal lines of mission.krv"

flown=$e2e_dir/SOLID-first.krv
e2e_run -flykrv "$flown" -autoexit
e2e_expect_status 1
e2e_expect_lines "$E2E_ERR" "-flykrv: the flight in $flown has been flown already; -replayrecord replays it."
e2e_expect_no_line "$E2E_OUT" "Preparing Simulation"
{
  printf '%s\n' "WAITFOR:GUI" "WAITFOR:NO_MODAL,20000" "FILE:OPEN $flown" "GUI:CLICK \$mainMenu sim/fly" "WAITFOR:MODAL,20000" \
    "GUI:PRINT \$activeModalDialog" "GUI:CLICK \$activeModalDialog ok" "WAITFOR:NO_MODAL,20000"
  e2e_quit_flight
} >"$e2e_dir/flown.txt"
e2e_run -script "$e2e_dir/flown.txt"
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" ">> PRINT \$activeModalDialog" "<< ERROR" "<< This flight has been flown already." \
  "<< Select \"Simulation\"->\"Replay Flight Record\" to replay it," "<< or create a new flight to fly."
e2e_expect_no_line "$E2E_OUT" "Preparing Simulation|not found\.|already been used"
e2e_expect_no_line "$E2E_ERR" "SCRIPT ERROR|Assertion Error"

e2e_end
