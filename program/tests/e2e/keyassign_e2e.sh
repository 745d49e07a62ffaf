#!/bin/bash
# Option > Joystick/Key Assignments: a default set chosen by its ident and ESC leave the
# seeded ctlassign.cfg as it was; the default sets by ident, then ENTER, rewrite it with the
# last set chosen (the mouse as joystick).
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
assign=$e2e_dir/config/ctlassign.cfg
printf '%s\n' "VER 20181124" "KEY SPACE FIREWEAPON" "DZELV2 0.100" "HATSW TRUE" >"$assign"
cp "$assign" "$e2e_dir/ctlassign.before"
quit=("GUI:CLICK \$mainMenu file/exit" "WAITFOR:MODAL,20000" "GUI:CLICK \$activeModalDialog ok")
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu option/keyAssign"
  "WAITFOR:MODAL,20000"
  "REM SNAP ka"
  "SLEEP:1500"
  "GUI:CLICK \$activeModalDialog setMouse"
  "GUI:KEYIN ESC"
  "WAITFOR:NO_MODAL,20000"
  "${quit[@]}"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/esc.txt"
e2e_start -script esc.txt
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP ka" 60
e2e_screenshot ka
((E2E_SHOT_COLOURS > 3)) || e2e_fail "the assignment dialog's screenshot has $E2E_SHOT_COLOURS colours"
e2e_wait_exit 60
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
cmp -s "$assign" "$e2e_dir/ctlassign.before" || e2e_fail "ESC changed ctlassign.cfg"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'

script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu option/keyAssign"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK \$activeModalDialog setKeyboard"
  "GUI:CLICK \$activeModalDialog setKeysOnly"
  "GUI:CLICK \$activeModalDialog setDefault"
  "GUI:CLICK \$activeModalDialog setMouse"
  "GUI:KEYIN ENTER"
  "WAITFOR:NO_MODAL,20000"
  "${quit[@]}"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/enter.txt"
e2e_run -script enter.txt
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
[[ "$(head -n 1 "$assign")" == "VER 20181124" ]] || e2e_fail "ctlassign.cfg does not begin with VER 20181124"
grep -q '^AXS M 0 ' "$assign" || e2e_fail "ctlassign.cfg has no mouse axis after Set Mouse as Joystick"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_end
