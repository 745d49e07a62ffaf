#!/bin/bash
# Option > Config through its idents: night, field HEATHROW, no black-out and flat clouds,
# then OK writes flight.cfg with them and with the settings the dialog does not show as they
# were (JSWARNING FALSE, as the harness seeds it); the start position follows the field. A
# second run's Set Default followed by Cancel leaves the file unchanged.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cfg=$e2e_dir/config/flight.cfg
quit=("GUI:CLICK \$mainMenu file/exit" "WAITFOR:MODAL,20000" "GUI:CLICK \$activeModalDialog ok")
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu option/config"
  "WAITFOR:MODAL,20000"
  "GUI:CHECK \$activeModalDialog night"
  "GUI:SELECT \$activeModalDialog field HEATHROW"
  "GUI:UNCHECK \$activeModalDialog blackOut"
  "GUI:SELECT \$activeModalDialog cloudType \"Flat Cloud\""
  "GUI:CLICK \$activeModalDialog ok"
  "WAITFOR:NO_MODAL,20000"
  "${quit[@]}"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/config.txt"
e2e_run -script config.txt
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
for expected in 'DEFFIELD_ "HEATHROW"' 'DEFSTPOS_ "RW9L"' 'GBLACKOUT FALSE' 'CLOUDTYPE FLAT' 'DRAWCLOUD TRUE' 'ENVIRONME NIGHT' 'JSWARNING FALSE'; do
  grep -qxF "$expected" "$cfg" || e2e_fail "flight.cfg lacks the line $expected"
done
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'

cp "$cfg" "$e2e_dir/flight.cfg.before"
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu option/config"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK \$activeModalDialog reset"
  "GUI:CLICK \$activeModalDialog cancel"
  "WAITFOR:NO_MODAL,20000"
  "${quit[@]}"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/reset.txt"
e2e_run -script reset.txt
e2e_expect_status 0
cmp -s "$cfg" "$e2e_dir/flight.cfg.before" || e2e_fail "Set Default and Cancel changed flight.cfg"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_end
