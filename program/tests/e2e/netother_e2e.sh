#!/bin/bash
# A client started from the command line toward a port where nobody listens ends its run at
# once and says so in a message box: "Cannot connect to the host". Closing it ends the
# program (-autoexit) normally.
# Then the Network menu in one run: Network Option switches the server's flight record on
# (network.cfg gets RECORDSRVR TRUE, the seeded settings kept); Server hosts on the seeded
# port and ENTER takes the start dialog's defaults, ESC twice ends the hosting, and the
# kept record makes Client ask before discarding it; the client's OK takes the seeded host
# and port, where nobody listens any more, and the run ends on the same message.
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

e2e_time_limit=150
export KARVELON_SCRIPT_LIMIT=120
printf '%s\n' "DEFAULTHST \"127.0.0.1\"" "PORTNUMBER $closed_port" >"$e2e_dir/config/network.cfg"
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu network/config"
  "GUI:CHECK \$activeModalDialog svrRecord"
  "GUI:CLICK \$activeModalDialog ok"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu network/server"
  "GUI:KEYIN ENTER"
  "SLEEP:1000"
  "WAITFOR:NOT_FLYING"
  "SLEEP:3000"
  "RAWKEY:ESC"
  "SLEEP:200"
  "RAWKEY:ESC"
  "WAITFOR:GUI,60000"
  "GUI:CLICK \$mainMenu network/client"
  "GUI:CLICK confirmDeleteDlg ok"
  "GUI:CLICK \$activeModalDialog ok"
  "WAITFOR:GUI,60000"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK \$activeModalDialog ok"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu file/exit"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK \$activeModalDialog ok"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/menu.txt"
e2e_run -script "$e2e_dir/menu.txt"
e2e_expect_status 0
for expected in 'RECORDSRVR TRUE' 'DEFAULTHST "127.0.0.1"' "PORTNUMBER $closed_port"; do
  grep -qxF "$expected" "$e2e_dir/config/network.cfg" || e2e_fail "network.cfg lacks the line $expected"
done
e2e_expect_lines "$E2E_OUT" "Script>>GUI:KEYIN ENTER" "Starting Server Mode" "Ready to go!" "Script>>GUI:CLICK confirmDeleteDlg ok" \
  "Trying to : 127.0.0.1" "Cannot connect to the host" "Script>>GUI:CLICK \$mainMenu file/exit"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used|Starting Client Mode'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_end
