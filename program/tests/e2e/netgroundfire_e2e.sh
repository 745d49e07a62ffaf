#!/bin/bash
# A server and a client on one display, over a free port of 127.0.0.1, with ground fire on:
# the server (alice) hosts AOMORI_GNDFIRE, AOMORI's field with the scenario's own flight file
# and start position (data/netgroundfire/): an anti-aircraft gun of side 1 on the plain 10 km
# south-west of the base, beyond its reach of the airplanes that the field flies, and 300 m
# south of it the start GUNLINE. The client (bob, side 0) logs on and joins there; the gun,
# which only the server simulates, shoots his standing airplane down. His flight ends by itself,
# his console and his loss report say that the gun killed him, and he ends his session. The
# server reports the kill of its user by no user and records it once in its flight record.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
e2e_time_limit=240
export KARVELON_SCRIPT_LIMIT=200
e2e_net_setup
cp "$KX_SOURCE_DIR/program/tests/e2e/data/netgroundfire/"* "$e2e_dir/program/scenery/" || exit 1
printf '%s\n' "SAVCHATLOG TRUE" "RECORDSRVR TRUE" "GROUNDFIRE TRUE" >"$e2e_dir/config/network.cfg"
printf '%s\n' 'DFSTPOSCLI "GUNLINE"' "DEFIFFCLNT 0" >"$e2e_dir/client/config/network.cfg"

# The server's operator waits for bob to log on and, once he has left, ends the hosting.
printf '%s\n' "WAITFOR:NET_USER,120000" "WAITFOR:NET_NO_USER,180000" "RAWKEY:ESC" "SLEEP:200" "RAWKEY:ESC" "WAITFOR:GUI" >"$e2e_dir/server.txt"
# Bob joins through his console dialog and does nothing until his flight has ended; back at
# the console he asks who killed him and ends his session.
printf '%s\n' "WAITFOR:NET_READY" 'GUI:CLICK $activeModalDialog join' "WAITFOR:NET_JOINED,60000" "REM joined" "WAITFOR:NET_NOT_JOINED,150000" \
  "SLEEP:500" 'GUI:CLICK $activeModalDialog whoKilledMe' "SLEEP:1000" "RAWKEY:ESC" "SLEEP:200" "RAWKEY:ESC" "WAITFOR:GUI" >"$e2e_dir/client.txt"

e2e_net_start AOMORI_GNDFIRE
client_out=$E2E_OUT
e2e_wait_exit 220
e2e_expect_status 0
killed="You are killed by a Non-Player Object [AAA_GUN] with GUN."
e2e_expect_lines "$client_out" "Starting Client Mode" "Received Field" "Join Request." "Script>>REM joined" "$killed" "[Loss Report]" "$killed" \
  "[End of Loss Report]" "Saved $e2e_dir/c.krv"
e2e_expect_block_size "$client_out" "[Loss Report]" "[End of Loss Report]" 1
e2e_expect_count "$client_out" "^You are killed by " 2
e2e_expect_no_line "$client_out" 'not found\.|already been used|Cannot connect|^You killed '
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'

E2E_PID=$server_pid E2E_OUT=$server_out E2E_ERR=$server_err
e2e_wait_exit 120
e2e_expect_status 0
# Bob is the server's user 0; the gun is no user's (-2).
e2e_expect_lines "$server_out" "Starting Server Mode" "Ready to go!" "User bob logged on." "bob took off (F-18E_SUPERHORNET)" \
  "Client 0 is killed by Client -2" "Saved $e2e_dir/s.krv"
e2e_expect_count "$server_out" "is killed by Client" 1
e2e_expect_no_line "$server_err" 'SCRIPT ERROR|Assertion Error'
# Both flights record the one kill, of an airplane (A) by a ground object (G) with the gun
# (weapon 0).
for record in s c; do
  e2e_expect_lines "$e2e_dir/$record.krv" "KILLCREDIT 1 1"
  grep -A1 -x "KILLCREDIT 1 1" "$e2e_dir/$record.krv" 2>/dev/null | grep -qE '^0 G[0-9]+ A[0-9]+ ' ||
    e2e_fail "$record.krv does not credit the kill of an airplane to a ground object's gun"
done
e2e_end
