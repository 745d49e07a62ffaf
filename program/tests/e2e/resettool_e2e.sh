#!/bin/bash
# KarvelonResetTool staged beside karvelon, as installed: karvelon's settings files, from a
# run without directory overrides (the first-launch records and the window place it writes;
# the files a short run does not write are put at the paths the file-name functions give),
# are removed when the tool is told to reset: Tab to Reset, Space, Y. The tool names the two
# first-launch records and the seven others in the dialog's order and ends on Tab to Exit
# and Space; karvelon's next start finds no first-launch record and opens its window where
# a first start does, not at the place remembered before. A second run of the tool ends through
# File/Exit by keys (Alt+F, X, Y) and removes nothing. The tool opens its window at (32, 32)
# of the screen, where the test display has other windows, and is typed to through XTest: it
# runs on an X display of its own.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
source "$KX_SOURCE_DIR/scripts/xvfb.sh"
kx_start_xvfb 1024x768x24 || exit 1
ln "$KARVELON_RESET_TOOL" "$e2e_dir/program/KarvelonResetTool" 2>/dev/null ||
  cp "$KARVELON_RESET_TOOL" "$e2e_dir/program/KarvelonResetTool" || exit 1
tool_window="Main Window"
user=$HOME/Documents/KarvelonFlightWorks/KARVELON
config=$user/config
files=("$e2e_dir/program/20181124" "$config/20181124" "$user/prevflight.dat" "$config/flight.cfg" "$config/ctlassign.cfg"
  "$config/option.cfg" "$config/network.cfg" "$config/prevwindowsize.cfg" "$user/ipblock.txt")
printf '%s\n' "WAITFOR:GUI" "GUI:CLICK \$mainMenu file/exit" "WAITFOR:MODAL,20000" "GUI:CLICK \$activeModalDialog ok" >"$e2e_dir/exit.txt"

# Waits at most the given seconds until a screenshot of the tool's window differs from the
# given file (or, without one, shows more than a few colours: the dialog is drawn); writes it
# to <name>.png. tool_shot says no more than its status, tool_screenshot fails the scenario.
tool_shot() {
  local name=$1 seconds=$2 unlike=${3:-} tries=0 shot
  while ((tries < seconds * 5)); do
    if shot=$("$KX_E2E_WINDOW" shot "$tool_window" "$e2e_dir/$name.png" 2>/dev/null); then
      if [[ -n "$unlike" ]] && ! cmp -s "$unlike" "$e2e_dir/$name.png"; then
        return 0
      elif [[ -z "$unlike" ]] && ((${shot##* } > 8)); then
        return 0
      fi
    fi
    e2e_nap 0.2
    tries=$((tries + 1))
  done
  return 1
}
tool_screenshot() {
  tool_shot "$@" || e2e_fail "no screenshot $1 of the tool's window within $2 s"
}
# Waits until two screenshots half a second apart are the same (at most 30 s): the tool has
# drawn what it had to draw.
tool_settle() {
  local tries=0
  tool_shot settled 30 || return 1
  while ((tries < 60)); do
    e2e_nap 0.5
    cp "$e2e_dir/settled.png" "$e2e_dir/settled-before.png"
    tool_shot settled 30 || return 1
    cmp -s "$e2e_dir/settled.png" "$e2e_dir/settled-before.png" && return 0
    tries=$((tries + 1))
  done
}
tool_wait_window() {
  "$KX_E2E_WINDOW" wait "$tool_window" 60 || e2e_fail "the tool showed no window within 60 s"
}
tool_keys() {
  "$KX_E2E_WINDOW" key "$tool_window" "$@" || e2e_fail "the keys $* did not reach the tool's window"
}

# karvelon writes its files where a user's run does, its window remembered at a place of
# the run's own.
mkdir -p "$config"
echo "M 64 48 640 480" >"$config/prevwindowsize.cfg"
echo "OPENDEMO FALSE" >"$config/option.cfg"  # no opening demonstration over the menu the script waits for
e2e_first_start
e2e_run_installed karvelon -script exit.txt
e2e_expect_status 0
for record in "${files[@]:0:2}"; do
  [[ "$(cat "$record" 2>/dev/null)" == KX ]] || e2e_fail "karvelon wrote no first-launch record $record"
done
[[ "$(cat "$config/prevwindowsize.cfg")" == "M 64 48 640 480" ]] || e2e_fail "karvelon's window was not at its remembered place"
for file in "${files[@]:2}"; do
  [[ -e "$file" ]] || echo "REM written by the scenario" >"$file"
done

# The reset.
export LANG=en_US.UTF-8  # the English text file's keys
e2e_start_installed KarvelonResetTool
tool_wait_window
tool_screenshot dialog 60
tool_keys Tab space
tool_screenshot confirm 30 "$e2e_dir/dialog.png"
tool_keys y
e2e_wait_line "$E2E_OUT" "$user/ipblock.txt" 30
tool_keys Tab space
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Localization File: en.uitxt" "${files[@]}"
e2e_expect_no_line "$E2E_OUT" 'not removed'
for file in "${files[@]}"; do
  [[ ! -e "$file" ]] || e2e_fail "the reset left $file"
done

# karvelon starts from its defaults, but for the opening demonstration.
echo "OPENDEMO FALSE" >"$config/option.cfg"
e2e_run_installed karvelon -script exit.txt
e2e_expect_status 0
e2e_expect_no_line "$E2E_OUT" '^Detected'
[[ "$(cat "$config/20181124" 2>/dev/null)" == KX ]] || e2e_fail "karvelon's next start wrote no first-launch record"
[[ "$(cat "$config/prevwindowsize.cfg")" == "M 32 32 960 720" ]] || e2e_fail "karvelon's window was not at the first start's place"

# File/Exit by keys ends the tool and removes nothing; a language without a text file keeps
# the built-in English texts.
export LANG=C
e2e_start_installed KarvelonResetTool
tool_wait_window
tool_screenshot dialog2 60
# Each key waits for the picture of the one before: a busy tool may still be drawing when
# its first screenshot is taken, and the window tool holds Alt only while the picture
# changes, so the keys wait for a picture that stays the same.
tool_settle
tool_keys alt+f
tool_screenshot menu 30 "$e2e_dir/settled.png"
tool_keys x
tool_screenshot exitquestion 30 "$e2e_dir/menu.png"
tool_keys y
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Localization File: C.uitxt"
e2e_expect_no_line "$E2E_OUT" '20181124$|prevflight\.dat$'
[[ -f "$config/20181124" ]] || e2e_fail "File/Exit removed the first-launch record"

# Closing the window ends the tool as Exit does.
e2e_start_installed KarvelonResetTool
tool_wait_window
tool_screenshot dialog3 60
"$KX_E2E_WINDOW" close "$tool_window" || e2e_fail "no tool window to close"
e2e_wait_exit 60
e2e_expect_status 0
e2e_end
