#!/bin/bash
# The user-interface language. -language zz names a language without a file: the program
# says so and falls back to English; -english asks for English. With LANG=xx_XX.UTF-8 and
# the test language language/xx.uitxt in the program directory, the automatic choice reads
# xx.uitxt: the main dialog's and the dialogs' texts carry its "[xx] " mark; Option > Option
# with AUTOMATIC writes "LANGUAGE AUTO" and keeps the language, the dialogs rebuilt with it
# still answer their idents, and the main dialog's English button writes "LANGUAGE ENGLISH"
# and brings the English texts back.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
option_cfg=$e2e_dir/config/option.cfg

e2e_run -language zz -autoexit
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Localization File: zz.uitxt" "Failed to read the localization.  Fall back to English"

e2e_run -english -autoexit
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Localization File: en.uitxt"
e2e_expect_no_line "$E2E_OUT" "Failed to read the localization"

e2e_stage_test_language
printf '%s\n' "WAITFOR:GUI" "WAITFOR:NO_MODAL,20000" "GUI:PRINT mainDialog" "GUI:CLICK \$mainMenu option/option" "WAITFOR:MODAL,20000" \
  "GUI:SELECT \$activeModalDialog languageType AUTOMATIC" "GUI:CLICK \$activeModalDialog ok" "SLEEP:500" "REM SNAP xx" "SLEEP:2000" \
  "GUI:CLICK \$mainMenu sim/create" "WAITFOR:MODAL,20000" "GUI:PRINT \$activeModalDialog" "GUI:CLOSEMODAL" "WAITFOR:NO_MODAL,20000" \
  "GUI:CLICK mainDialog english" "SLEEP:500" "GUI:PRINT mainDialog" "REM SNAP english" "SLEEP:2000" >"$e2e_dir/xx.txt"
e2e_quit >>"$e2e_dir/xx.txt"
LANG=xx_XX.UTF-8 e2e_start -script xx.txt
if e2e_wait_line "$E2E_OUT" "Script>>REM SNAP xx" 60; then
  e2e_screenshot xx
  ((E2E_SHOT_COLOURS > 8)) || e2e_fail "the menu in the test language shows $E2E_SHOT_COLOURS colours: nothing drawn"
  e2e_expect_lines "$option_cfg" "LANGUAGE AUTO"
fi
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP english" 60 && e2e_screenshot english
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Localization File: xx.uitxt" ">> PRINT mainDialog" "<< [xx] Create New Flight" "<< [xx] Load Flight" "<< [xx] Fly Now!" \
  "Script>>GUI:CLICK \$activeModalDialog ok" "Localization File: xx.uitxt" "Script>>REM SNAP xx" \
  ">> PRINT \$activeModalDialog" "<< [xx] OK" "<< [xx] Cancel" "Script>>GUI:CLICK mainDialog english" \
  ">> PRINT mainDialog" "<< Create New Flight" "<< Load Flight" "<< Fly Now!"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used|Failed to read the localization'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
e2e_expect_lines "$option_cfg" "LANGUAGE ENGLISH"
e2e_expect_no_line "$option_cfg" "LANGUAGE AUTO"
# The menu bar's and the main dialog's marked texts are gone in English.
e2e_expect_pixels_differ xx english 40 100
e2e_end
