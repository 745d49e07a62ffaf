#!/bin/bash
# A flown flight goes through the flight file and back twice: the first save starts with the
# file's version line, and what a file read back writes again is the same byte for byte. The
# script's file commands leave the recent-file list alone. The flight read back last replays
# and its result opens as after the flight.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cp "$(dirname "$0")/data/aomori_hop.dat" "$e2e_dir/"
printf '/nowhere/seed.krv\n' >"$e2e_dir/user/recent.txt"
cp "$e2e_dir/user/recent.txt" "$e2e_dir/recent.before"
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "FILE:OPEN $e2e_dir/aomori_hop.dat"
  "FILE:SAVE $e2e_dir/a.krv"
  "FILE:OPEN $e2e_dir/a.krv"
  "FILE:SAVE $e2e_dir/b.krv"
  "FILE:OPEN $e2e_dir/b.krv"
  "FILE:SAVE $e2e_dir/c.krv"
  "GUI:CLICK \$mainMenu sim/replay"
  "WAITFOR:REPLAY"
  "RAWKEY:ESC"
  "RAWKEY:ESC"
  "WAITFOR:GUI"
  "WAITFOR:MODAL"
  "GUI:CLICK \$activeModalDialog close"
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
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
[[ "$(head -n 1 "$e2e_dir/a.krv")" == "KRVVERSI 20180930" ]] || e2e_fail "a.krv does not begin with its version line"
cmp -s "$e2e_dir/b.krv" "$e2e_dir/c.krv" || e2e_fail "b.krv and c.krv differ"
cmp -s "$e2e_dir/recent.before" "$e2e_dir/user/recent.txt" || e2e_fail "the file commands changed recent.txt"
e2e_end
