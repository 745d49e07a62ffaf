#!/bin/bash
# A client started from the command line toward a port where nobody listens ends its run at
# once and says so in a message box: "Cannot connect to the host". Closing it ends the
# program (-autoexit) normally.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
closed_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()') || e2e_fail "no free port"
printf '%s\n' "WAITFOR:GUI" "WAITFOR:MODAL" "REM SNAP refused" "SLEEP:300" "GUI:CLICK \$activeModalDialog ok" >"$e2e_dir/script.txt"
e2e_run -client bob 127.0.0.1 -netport "$closed_port" -autoexit -script "$e2e_dir/script.txt"
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Trying to : 127.0.0.1" "Cannot connect to the host" "Script>>WAITFOR:MODAL" "Script>>GUI:CLICK \$activeModalDialog ok"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used|Starting Client Mode'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_expect_no_line "$e2e_dir/config/serverhistory.txt" "127.0.0.1"
e2e_end
