#!/bin/bash
# The Help menu reached by its keys: the four documents reach the desktop's opener (a fake
# xdg-open first on the search path, which logs its argument) as their paths in the program
# directory, and start nothing; About opens its dialog, whose web button opens Karvelon's web
# page and which the Esc key closes; Support opens the support page, whose download button
# opens the English download page; File > Exit then ends the run. Run again where the
# search path holds no opener at all, a document's key says so with the page's full path.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
mkdir -p "$e2e_dir/bin"
printf '%s\n' '#!/bin/sh' "printf '%s\\n' \"\$1\" >>'$e2e_dir/urls.txt'" >"$e2e_dir/bin/xdg-open"
chmod 755 "$e2e_dir/bin/xdg-open"
export PATH="$e2e_dir/bin:$PATH"
script=(
  "WAITFOR:GUI"
  "GUI:KEYIN H ALT" "GUI:KEYIN E"
  "GUI:KEYIN H ALT" "GUI:KEYIN N"
  "GUI:KEYIN H ALT" "GUI:KEYIN J"
  "GUI:KEYIN H ALT" "GUI:KEYIN P"
  "WAITFOR:NO_MODAL,20000"
  "GUI:KEYIN H ALT" "GUI:KEYIN A"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK \$activeModalDialog web"
  "REM SNAP about"
  "WAITFOR:NO_MODAL,60000"
  "GUI:KEYIN H ALT" "GUI:KEYIN S"
  "WAITFOR:MODAL,20000"
  "REM SNAP support"
  "SLEEP:8000"
  "GUI:CLICK \$activeModalDialog download"
  "GUI:CLOSEMODAL"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu file/exit"
  "WAITFOR:MODAL,20000"
  "GUI:CLICK \$activeModalDialog ok"
)
printf '%s\n' "${script[@]}" >"$e2e_dir/help.txt"

e2e_start -english -script help.txt
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP about" 60
e2e_screenshot about
((E2E_SHOT_COLOURS > 8)) || e2e_fail "the About frame shows $E2E_SHOT_COLOURS colours: nothing drawn"
# The script waits until the About dialog is closed: the Esc key, typed once it is photographed.
"$KX_E2E_WINDOW" key "$e2e_title" Escape || e2e_fail "the Esc key did not reach the window"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP support" 60
e2e_screenshot support
cmp -s "$e2e_dir/about.png" "$e2e_dir/support.png" && e2e_fail "the support page looks like the About dialog"
e2e_wait_exit 60
e2e_expect_status 0
lines=()
for line in "${script[@]}"; do lines+=("Script>>$line"); done
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_no_line "$E2E_OUT" 'not found\.|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
expected=$(printf '%s\n' document/english.html document/control.html document/japanese.html document/controlj.html \
  https://karvelon.org/ https://karvelon.org/download/en/)
[[ "$(cat "$e2e_dir/urls.txt" 2>/dev/null)" == "$expected" ]] || e2e_fail "the opener was handed: $(cat "$e2e_dir/urls.txt" 2>/dev/null)"
for page in english control japanese controlj; do
  [[ -f "$e2e_dir/program/document/$page.html" ]] || e2e_fail "no document/$page.html in the program directory"
done

mkdir -p "$e2e_dir/nobrowser"
ln -sf "$(command -v timeout)" "$e2e_dir/nobrowser/timeout"  # the harness's time limit, and nothing else
mapfile -t quit < <(e2e_quit)
PATH="$e2e_dir/nobrowser" e2e_run_script nobrowser.txt "WAITFOR:GUI" "GUI:KEYIN H ALT" "GUI:KEYIN E" "${quit[@]}"
e2e_expect_lines "$E2E_OUT" "Script>>GUI:KEYIN E" \
  "AUTO-ANSWERED: Help: No browser could be started to show the help page $(cd "$e2e_dir/program" && pwd -P)/document/english.html."
e2e_end
