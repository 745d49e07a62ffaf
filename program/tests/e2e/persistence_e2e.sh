#!/bin/bash
# What a run leaves for the next one. A flight reads the key assignment, whose line of an
# unknown keyword is reported through the error output: the error file holds it and its
# box is answered by itself under the script (a key that names no function is dropped
# without a word). At the end the window's place is written back to the window-size file
# (RMBRWSIZE is TRUE by default). -preparerelease then clears the user's files, each
# announced by "Removing ...", in the program directory (it works with the local folder
# setting) and in the configuration directory; it writes the default settings, so its run
# ends when the box that says so is closed, and it does not remember the window's place.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches and the clouds are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
config=$e2e_dir/config
place=$(cat "$config/prevwindowsize.cfg")

# The flight, the window-size file dated before the run so that its writing shows.
printf '%s\n' "VER 20181124" "KEY Q THROTTLEUP" "NOT A LINE OF KEYS" "KEY NOSUCHKEY NOSUCHFUNCTION" >"$config/ctlassign.cfg"
touch -d 2020-01-01 "$config/prevwindowsize.cfg"
touch "$e2e_dir/before-flight"
{
  e2e_go
  printf '%s\n' "SLEEP:1000"
  e2e_end_flight
  e2e_close_result
} >"$e2e_dir/fly.txt"
e2e_run -freeflight F-18E_SUPERHORNET AOMORI MISAWA_RW10 -autoexit -script fly.txt
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "AUTO-ANSWERED: ERROR: Error: NOT 0" "Simulation Ended"
e2e_expect_no_line "$E2E_OUT" 'NOSUCH|^(Target|Item) \[.*\] not found\.$|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
[[ "$(cat "$e2e_dir/user/wzerr.txt" 2>/dev/null)" == "Error: NOT 0" ]] || e2e_fail "the error file does not hold the key assignment's bad line"
[[ "$(cat "$config/prevwindowsize.cfg")" == "$place" ]] || e2e_fail "the window-size file does not hold the window's place"
[[ -n "$(find "$config/prevwindowsize.cfg" -newer "$e2e_dir/before-flight")" ]] || e2e_fail "the window-size file was not written at the end"

# The release: the program directory's user files and the configuration directory's files
# that it clears, each there before. Its window opens where a first start opens it, on no
# scenario's rectangle: the run has an X display of its own.
program=$e2e_dir/program
for file in "$program/wzerr.txt" "$program/prevflight.dat" "$program/ipblock.txt" "$config/font.cfg" "$config/serverhistory.txt" "$config/20181124"; do
  echo "REM written by the scenario" >"$file"
done
source "$KX_SOURCE_DIR/scripts/xvfb.sh"
kx_start_xvfb 1024x768x24 || exit 1
printf '%s\n' "WAITFOR:MODAL" "GUI:CLOSEMODAL" >"$e2e_dir/notify.txt"
e2e_run -preparerelease -script notify.txt
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Removing $config/pleaseVote.txt" "Removing ./20181124" "Removing $config/20181124" "Removing ./prevflight.dat" \
  "Removing $config/font.cfg" "Removing $config/prevwindowsize.cfg" "Removing ./wzerr.txt" "Removing $config/serverhistory.txt" \
  "Removing ./ipblock.txt" "Removing ./wzdebuginfo.txt" "Script>>GUI:CLOSEMODAL"
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
for file in "$program/20181124" "$program/wzerr.txt" "$program/prevflight.dat" "$program/ipblock.txt" "$config/font.cfg" "$config/serverhistory.txt" \
  "$config/20181124" "$config/prevwindowsize.cfg"; do
  [[ ! -e "$file" ]] || e2e_fail "the release left $file"
done
e2e_end
