#!/bin/bash
# The File menu driven by its keys: a recent entry opens its flight, which replays, a cancelled Open keeps
# the loaded flight, Close drops it after the discard question, Open Previous loads the
# previous-flight file, a cancelled Save writes nothing, and Open Mission loads the mission
# picked by its title. Each load is checked by the player's final state of the flown fixture.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
hop=$e2e_dir/aomori_hop.dat
cp "$(dirname "$0")/data/aomori_hop.dat" "$hop"
cp "$hop" "$e2e_dir/user/prevflight.dat"
mkdir -p "$e2e_dir/program/mission"
sed '1a SIMTITLE "Aomori Hop"' "$hop" >"$e2e_dir/program/mission/hop.krv"
printf '%s\n' "$hop" >"$e2e_dir/user/recent.txt"
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:KEYIN F ALT"
  "GUI:KEYIN R"
  "GUI:KEYIN 1"
  "ASSERT:FINALSTATE GROUND"
  "REM Recent replayed"
  "GUI:CLICK \$mainMenu sim/replay"
  "WAITFOR:REPLAY"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "WAITFOR:GUI"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog close"
  "WAITFOR:NO_MODAL,20000"
  "REM Open cancelled"
  "GUI:KEYIN F ALT"
  "GUI:KEYIN O"
  "GUI:CLICK confirmDeleteDlg ok"
  "WAITFOR:MODAL,20000"
  "GUI:CLOSEMODAL"
  "WAITFOR:NO_MODAL,20000"
  "ASSERT:FINALSTATE GROUND"
  "REM Close"
  "GUI:KEYIN F ALT"
  "GUI:KEYIN C"
  "GUI:CLICK confirmDeleteDlg ok"
  "WAITFOR:NO_MODAL,20000"
  "REM Open Previous"
  "GUI:KEYIN F ALT"
  "GUI:KEYIN V"
  "ASSERT:FINALSTATE GROUND"
  "REM Save cancelled"
  "GUI:KEYIN F ALT"
  "GUI:KEYIN S"
  "WAITFOR:MODAL,20000"
  "GUI:CLOSEMODAL"
  "WAITFOR:NO_MODAL,20000"
  "REM Open Mission"
  "GUI:KEYIN F ALT"
  "GUI:KEYIN M"
  "GUI:CLICK confirmDeleteDlg ok"
  "GUI:SELECT \$activeModalDialog missionList \"Aomori Hop\""
  "GUI:CLICK \$activeModalDialog ok"
  "WAITFOR:NO_MODAL,20000"
  "ASSERT:FINALSTATE GROUND"
  "GUI:CLICK \$mainMenu file/exit"
  "GUI:CLICK confirmDeleteDlg ok"
  "GUI:CLICK \$activeModalDialog ok"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/script.txt"
e2e_run -script script.txt
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_lines "$E2E_OUT" "File_Recent_Load" "[$hop]" "[mission/hop.krv]"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used|^AUTO-ANSWERED'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
[[ "$(head -n 1 "$e2e_dir/user/recent.txt")" == "$hop" ]] || e2e_fail "recent.txt's first line changed"
e2e_end
