#!/bin/bash
# The four set-default switches with -autoexit: the flight, network, key-assignment and
# option settings are written over the scenario's own as a new installation has them, the
# font configuration is removed, and so is the window-size file, before the window opens:
# the window opens where a first start opens it. Once the menu is up a modal box (the
# "Notification") says so; closing it ends the run, which remembers the window's place
# (RMBRWSIZE is TRUE by default). That place is on no scenario's rectangle, so the run has
# an X display of its own.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
source "$KX_SOURCE_DIR/scripts/xvfb.sh"
kx_start_xvfb 1024x768x24 || exit 1
config=$e2e_dir/config

# The scenario's settings, each unlike the default, and a font configuration.
printf '%s\n' "VER 20181124" "KEY Q SMOKE" >"$config/ctlassign.cfg"
echo "PORTNUMBER 1234" >"$config/network.cfg"
echo "FONTNAME x" >"$config/font.cfg"
printf '%s\n' "WAITFOR:MODAL" "GUI:CLOSEMODAL" >"$e2e_dir/notify.txt"
e2e_run -setdefaultconfig -setdefaultnetconfig -setdefaultkeyassign -setdefaultoption -autoexit -script notify.txt
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Script>>WAITFOR:MODAL" "Script>>GUI:CLOSEMODAL" ">> CLOSEMODAL"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'

[[ "$(head -n 1 "$config/ctlassign.cfg")" == "VER 20181124" ]] || e2e_fail "ctlassign.cfg does not begin with VER 20181124"
grep -qx 'KEY Q THROTTLEUP' "$config/ctlassign.cfg" || e2e_fail "ctlassign.cfg does not give Q the default throttle"
e2e_expect_no_line "$config/ctlassign.cfg" '^KEY Q SMOKE$'
grep -qx 'PORTNUMBER 7915' "$config/network.cfg" || e2e_fail "network.cfg does not hold the default port"
grep -qx 'JSWARNING TRUE' "$config/flight.cfg" || e2e_fail "flight.cfg does not hold the default joystick warning"
grep -qx 'OPENDEMO TRUE' "$config/option.cfg" || e2e_fail "option.cfg does not hold the default opening demonstration"
[[ ! -e "$config/font.cfg" ]] || e2e_fail "the font configuration is left"
[[ "$(cat "$config/prevwindowsize.cfg")" == "M 32 32 960 720" ]] || e2e_fail "the window was not at the first start's place"
e2e_end
