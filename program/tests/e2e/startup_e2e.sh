#!/bin/bash
# karvelon's first start of this version: the banner and version lines, the start-up steps
# one per frame up to the menu, the welcome and then the support page over the menu until
# both are closed, the menu frame drawn with the main dialog (its Show Console box switches
# the title picture for the console), the first-launch records in the program directory and
# in the configuration directory, and the chat-log directory; the second start finds a
# record, says so, shows no welcome and rests in the idle menu without loading the
# processor. A script tells when each screen is up and then sleeps while it is photographed;
# both runs end by the window manager's close request. A third run leaves through File >
# Exit, its question cancelled once, and -deletefirststart removes the records. -h lists the
# options and ends with status 0; a flight file to fly that is not there is said on the
# standard error and ends the run with status 1.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
common_record=$e2e_dir/program/20181124
config_record=$e2e_dir/config/20181124
printf '%s\n' "WAITFOR:GUI" "WAITFOR:NO_MODAL,20000" "REM the menu is up" "SLEEP:50000" >"$e2e_dir/menu.txt"  # no welcome at a second start
printf '%s\n' "WAITFOR:MODAL" "REM the welcome is up" "SLEEP:8000" "GUI:CLOSEMODAL" "GUI:CLOSEMODAL" "WAITFOR:NO_MODAL" \
  "REM the menu is up" "SLEEP:8000" "GUI:CLICK mainDialog showConsole" "REM the console is up" "SLEEP:50000" >"$e2e_dir/first.txt"

# First start.
e2e_first_start
e2e_start -script first.txt
e2e_wait_line "$E2E_OUT" "Script>>REM the welcome is up" 60
e2e_screenshot welcome
((E2E_SHOT_COLOURS > 8)) || e2e_fail "the welcome frame shows $E2E_SHOT_COLOURS colours: nothing drawn"
e2e_wait_line "$E2E_OUT" "Script>>REM the menu is up" 60
e2e_screenshot menu
((E2E_SHOT_COLOURS > 8)) || e2e_fail "the menu frame shows $E2E_SHOT_COLOURS colours: nothing drawn"
e2e_wait_line "$E2E_OUT" "Script>>REM the console is up" 60
e2e_screenshot console
cmp -s "$e2e_dir/welcome.png" "$e2e_dir/menu.png" && e2e_fail "closing the first-start dialogs changed nothing on the screen"
cmp -s "$e2e_dir/menu.png" "$e2e_dir/console.png" && e2e_fail "the main dialog's Show Console box changed nothing on the screen"
e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" KARVELON "VERSION 20181124" "KRVVERSION 20180930" "NETVERSION 20180930" \
  "Initialization Counter 0" "Initialization Counter 1" "Initialization Counter 2" "Initialization Counter 3" \
  "Initialization Counter 4" "Initialization Counter 5" "Initialization Counter 6" "Initialization Counter 7" \
  "Script>>WAITFOR:MODAL" "Script>>GUI:CLOSEMODAL" "Script>>GUI:CLOSEMODAL" "Script>>WAITFOR:NO_MODAL" "Script>>GUI:CLICK mainDialog showConsole"
e2e_expect_count "$E2E_OUT" '^KARVELON$' 1
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_expect_no_line "$E2E_OUT" '^Detected'
for record in "$common_record" "$config_record"; do
  [[ "$(cat "$record" 2>/dev/null)" == KX ]] || e2e_fail "no first-launch record $record"
done
[[ -d "$e2e_dir/user/netchatlog" ]] || e2e_fail "the first start made no chat-log directory"

# Second start: the record of the program directory is the first one looked for.
e2e_start -script menu.txt
e2e_wait_line "$E2E_OUT" "Script>>REM the menu is up" 60
# The idle menu's processor time over a few seconds: the menu step rests 25 ms and the frame
# is drawn only when asked, so even a sanitizer build on a loaded machine stays far below
# one core (the bound is a third of it).
sleep 0.5
before=$(e2e_cpu_ticks "$E2E_PID")
start=$(date +%s%N)
sleep 3
after=$(e2e_cpu_ticks "$E2E_PID")
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
cpu_ms=$(((after - before) * 1000 / $(getconf CLK_TCK)))
echo "idle menu: $cpu_ms ms of processor time in $elapsed_ms ms"
((cpu_ms * 3 < elapsed_ms)) || e2e_fail "the idle menu used $cpu_ms ms of processor time in $elapsed_ms ms"
e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Detected $common_record" "Script>>WAITFOR:NO_MODAL,20000" "Script>>REM the menu is up"
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR'
e2e_expect_count "$E2E_OUT" '^Detected ' 1
[[ "$(cat "$common_record" 2>/dev/null)" == KX ]] || e2e_fail "the first-launch record changed"

# File > Exit: the question's Cancel keeps the program in the menu, its OK ends it through
# the whole teardown with status 0.
printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu file/exit" "WAITFOR:MODAL,20000" "GUI:CLICK \$activeModalDialog cancel" "WAITFOR:NO_MODAL" \
  "REM still in the menu" "GUI:CLICK \$mainMenu file/exit" "WAITFOR:MODAL,20000" "GUI:CLICK \$activeModalDialog ok" >"$e2e_dir/quit.txt"
e2e_run -script quit.txt
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Created Window." "Script>>GUI:CLICK \$activeModalDialog cancel" "Script>>REM still in the menu" \
  "Script>>GUI:CLICK \$activeModalDialog ok" Closing-1 Closing-4 Closing-5 Closing-6 Closing-9 Closing-10 Closing-11
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR'

# -deletefirststart removes both first-launch records and ends by itself.
e2e_run -deletefirststart
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Removing $common_record" "Removing $config_record"
e2e_expect_count "$E2E_OUT" '^Removing ' 2
for record in "$common_record" "$config_record"; do
  [[ ! -e "$record" ]] || e2e_fail "-deletefirststart left $record"
done
e2e_run -h
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "KARVELON Command Parameters." "  -script Filename" "  -demoforever"
e2e_expect_no_line "$E2E_OUT" "Created Window."
e2e_run -flykrv "$e2e_dir/missing.krv"
e2e_expect_status 1
e2e_expect_lines "$E2E_ERR" "-flykrv: cannot open the flight file $e2e_dir/missing.krv (No such file or directory)."
e2e_expect_no_line "$E2E_OUT" "AUTO-ANSWERED"

e2e_end
