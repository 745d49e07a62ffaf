#!/bin/bash
# A name typed quickly into the save dialog's name box, with Backspaces between its letters,
# comes out as typed: the keys go to the window as real X key events all at once, so the
# program reads them in one pass of its events, and the flight is saved under the name that
# is left once the first one is rubbed out.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
cp "$(dirname "$0")/data/aomori_hop.dat" "$e2e_dir/"
{
  printf '%s\n' "WAITFOR:GUI" "WAITFOR:NO_MODAL,20000" "FILE:OPEN $e2e_dir/aomori_hop.dat" "GUI:KEYIN F ALT" "GUI:KEYIN S" "WAITFOR:MODAL,20000" \
    "GUI:CLICK \$activeModalDialog fileName" "REM typing" "WAITFOR:NO_MODAL,40000" "REM saved"
  e2e_quit_flight
} >"$e2e_dir/typing.txt"
e2e_start -script typing.txt
e2e_wait_line "$E2E_OUT" "Script>>REM typing" 60
# The name box holds untitled.krv with the cursor at its end: twelve Backspaces rub it out,
# the first name and one more, and Enter in the box saves, as Open does.
keys=()
for _ in {1..12}; do keys+=(BackSpace); done
keys+=(s e c o n d f l i g h t)
for _ in {1..13}; do keys+=(BackSpace); done
keys+=(f i r s t f l i g h t Return)
"$KX_E2E_WINDOW" key "$e2e_title" "${keys[@]}" || e2e_fail "the keys did not reach the window"
# Once the flight is saved, under whatever name, Enter closes the box that says so.
for ((tries = 0; tries < 1200; ++tries)); do
  compgen -G "$e2e_dir/user/*.krv" >/dev/null && break
  e2e_nap
done
"$KX_E2E_WINDOW" key "$e2e_title" Return || e2e_fail "the Enter key did not reach the window"
e2e_wait_line "$E2E_OUT" "Script>>REM saved" 60
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
saved=$(cd "$e2e_dir/user" && ls -- *.krv 2>/dev/null | tr '\n' ' ')
[[ "$saved" == "firstflight.krv " ]] || e2e_fail "the flight was saved as \"$saved\", not as firstflight.krv"
e2e_end
