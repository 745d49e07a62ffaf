#!/bin/bash
# A server and a client on one display, over a free port of 127.0.0.1: the server's own
# pilot (alice) joins through the server's console dialog and stands on the runway; the
# client (bob) logs on, chats and joins with its default airplane through its console dialog,
# standing 100 m behind her on her heading, and shoots her down with the gun: his console
# shows the kill, and back at hers her loss report holds it. He ends his flight with ESC twice
# and is back at his console, where his kill report holds the kill and he chats again, then
# ends his session (ESC twice at the console). Once no user is logged on, the server's
# operator ends the hosting (ESC twice). The server keeps its flight record and its chat log
# with the chats and the leave; the client remembers the host. The kill takes many rounds
# (a round does one point of damage, an airplane takes several) and counts once: once in each
# report, once in the server's log and once in each flight's kill credits.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
e2e_time_limit=240
export KARVELON_SCRIPT_LIMIT=200
e2e_net_setup
# Two start positions of the scenario's own on AOMORI's runway 10, the shooter's 100 m behind
# the victim's on the same heading. The program directory's files are links to runtime/'s,
# so the list is written as a new file.
stp="$e2e_dir/program/scenery/aomori.stp"
{
  cat "$stp"
  for start in "E2E_VICTIM -1380m" "E2E_SHOOTER -1480m"; do
    printf '%s\n' "N ${start% *}" "C POSITION ${start#* } 0m -8m" "C ATTITUDE -90deg 0deg 0deg" "C INITSPED 0kt" "C CTLLDGEA TRUE" "C CTLBRAKE TRUE" \
      "C CTLTHROT 0" "C INITFUEL 75%"
  done
} >"$stp.new" && mv -f "$stp.new" "$stp" || exit 1
printf '%s\n' "SAVCHATLOG TRUE" "RECORDSRVR TRUE" "GROUNDFIRE FALSE" 'DFSTPOSSVR "E2E_VICTIM"' >"$e2e_dir/config/network.cfg"
printf '%s\n' 'DFSTPOSCLI "E2E_SHOOTER"' >"$e2e_dir/client/config/network.cfg"

# Alice joins at once; shot down, her flight ends by itself and her loss report follows. The
# hosting lasts until bob has left.
printf '%s\n' "SLEEP:1000" "WAITFOR:NOT_FLYING" 'GUI:CLICK $activeModalDialog join' "WAITFOR:FLYING,30000" "WAITFOR:NOT_FLYING,100000" \
  "SLEEP:500" 'GUI:CLICK $activeModalDialog whoKilledMe' "WAITFOR:NET_NO_USER,130000" "REM SNAP srv" "RAWKEY:ESC" "SLEEP:200" "RAWKEY:ESC" "WAITFOR:GUI" \
  >"$e2e_dir/server.txt"
# The client chats and joins through its console dialog, by the items' idents, and fires the
# gun a frame at a time (about 60 frames' rounds bring alice down), leaves his flight with ESC
# twice and, back at the console, asks for his kill report, chats again and ends his session.
{
  printf '%s\n' "WAITFOR:NET_READY" 'GUI:CLICK $activeModalDialog chatTxt' "GUI:TYPE hello-bob" 'GUI:CLICK $activeModalDialog sendChatMsg' \
    'GUI:CLICK $activeModalDialog join' "SLEEP:3000"
  for ((i = 0; i < 150; ++i)); do echo "BTNFUNC:FIREGUN"; done
  printf '%s\n' "REM SNAP cli" "RAWKEY:ESC" "SLEEP:200" "RAWKEY:ESC" "SLEEP:2000" "WAITFOR:NET_READY" 'GUI:CLICK $activeModalDialog whomHaveIKilled' \
    'GUI:CLICK $activeModalDialog chatTxt' "GUI:TYPE back-at-console" 'GUI:CLICK $activeModalDialog sendChatMsg' "SLEEP:2000" "RAWKEY:ESC" "SLEEP:200" \
    "RAWKEY:ESC" "WAITFOR:GUI"
} >"$e2e_dir/client.txt"

e2e_net_start AOMORI
client_out=$E2E_OUT
e2e_wait_exit 200
e2e_expect_status 0
e2e_expect_lines "$client_out" "Trying to : 127.0.0.1" "Starting Client Mode" "Received Field" "Join Request." \
  "You killed alice [F-18E_SUPERHORNET] with GUN." "[Kill Report]" "You killed alice [F-18E_SUPERHORNET] with GUN." "[End of Kill Report]" \
  "Saved $e2e_dir/c.krv"
e2e_expect_block_size "$client_out" "[Kill Report]" "[End of Kill Report]" 1
e2e_expect_count "$client_out" "^You killed " 2
e2e_expect_no_line "$client_out" 'not found\.|already been used|Cannot connect'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_expect_lines "$e2e_dir/client/config/serverhistory.txt" "127.0.0.1($e2e_net_port)"

E2E_PID=$server_pid E2E_OUT=$server_out E2E_ERR=$server_err
e2e_wait_exit 120
e2e_expect_status 0
e2e_expect_lines "$server_out" "Starting Server Mode" "Ready to go!" \
  "[Loss Report]" "You are killed by bob [F-18E_SUPERHORNET] with GUN." "[End of Loss Report]" "Saved $e2e_dir/s.krv"
e2e_expect_block_size "$server_out" "[Loss Report]" "[End of Loss Report]" 1
e2e_expect_count "$server_out" "^You are killed by " 2
# Alice is the server's own user (-1), bob its user 0.
e2e_expect_count "$server_out" "is killed by Client" 1
e2e_expect_lines "$server_out" "Client -1 is killed by Client 0"
e2e_expect_no_line "$server_err" 'SCRIPT ERROR|Assertion Error'
for record in s c; do
  e2e_expect_lines "$e2e_dir/$record.krv" "KILLCREDIT 1 1"
done
chat_log=$(ls "$e2e_dir/user/netchatlog/"*server.txt 2>/dev/null | head -1)
if [[ -z "$chat_log" ]]; then
  e2e_fail "no server chat log in $e2e_dir/user/netchatlog"
else
  e2e_expect_lines "$chat_log" "Start Server Mode" "(bob)hello-bob" "bob took off (F-18E_SUPERHORNET)" "bob has left the airplane." "(bob)back-at-console" \
    "End Server Mode"
fi
grep -q '^USERNAME "bob"$' "$e2e_dir/s.krv" 2>/dev/null || e2e_fail "s.krv holds no airplane of bob"
e2e_end
