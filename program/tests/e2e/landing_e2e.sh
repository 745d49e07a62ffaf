#!/bin/bash
# Landing practice from the Simulation menu by its keys (Alt+S, L, the level's key) at AOMORI.
# Level 1 briefs a visual straight-in approach with no weather; level 15 (key F) briefs the
# low ceiling and visibility in yellow and an ILS approach, and its set-up tunes the ILS: each
# set-up rewrites user/prevflight.dat, and each flight flies after SPACE leaves the briefing
# and ends on ESC twice with the result dialog. The result dialog's Landing Analysis page,
# chosen by the pages' ident, shows the touchdown of the flown circuit aomori_hop.dat after
# its replay. On NOTGT, a field without an ILS, landing practice is refused by its box.
source "$(dirname "$0")/e2e_lib.sh"
# A loaded machine draws the first frames of a flight slowly (the software renderer compiles
# its shaders, the map caches are made): the run gets time for it.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup
prev=$e2e_dir/user/prevflight.dat

# The green or yellow pixels (tolerance 40) of the briefing's screenshot in the text
# rectangle x y w h.
brief_pixels() {
  local colour
  case $6 in
    green) colour="0 255 0" ;;
    yellow) colour="255 255 0" ;;
  esac
  # shellcheck disable=SC2086
  "$KX_E2E_WINDOW" count "$e2e_dir/$1.png" "$2" "$3" "$4" "$5" $colour 40
}

# Landing practice at level key $1 (1-9, A-F): the briefing photographed as brief$1.png.
fly_level() {
  {
    printf '%s\n' "WAITFOR:GUI" "GUI:KEYIN S ALT" "GUI:KEYIN L" "GUI:KEYIN $1" "GUI:SELECT \$activeModalDialog fieldList AOMORI" \
      "GUI:CLICK \$activeModalDialog ok" "REM SNAP brief" "SLEEP:1500" "RAWKEY:SPACE"
    e2e_go
    echo "SLEEP:3000"
    e2e_end_flight
    e2e_close_result
    e2e_quit_flight
  } >"$e2e_dir/level$1.txt"
  e2e_start -script "$e2e_dir/level$1.txt"
  e2e_wait_line "$E2E_OUT" "Script>>REM SNAP brief" 120 && e2e_screenshot "brief$1"
  e2e_wait_exit 180
  e2e_expect_status 0
  e2e_expect_lines "$E2E_OUT" "Script>>RAWKEY:SPACE" "**** Preparing Simulation ****" "Simulation Ended" "Script>>GUI:CLICK \$activeModalDialog close"
  e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
  e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
}

# The briefing's lines stand 16 pixels apart from x 80, their bottoms from y 136 on, 8 pixels
# a letter: the weather lines (yellow) first, then the approach (green, "ILS APPROACH" 12
# letters, "VISUAL APPROACH" 15).
fly_level 1
[[ -f "$prev" ]] || e2e_fail "level 1 wrote no user/prevflight.dat"
cp "$prev" "$e2e_dir/prevflight1.dat"
e2e_expect_lines "$prev" "FIELDNAM AOMORI 0 0 0 0 0 0 FALSE LOADAIR:FALSE" "CANCONTI FALSE"
e2e_expect_count "$prev" "^AIRPCMND SETCNTRL .*NAV1:" 0
(($(brief_pixels brief1 80 120 240 34 yellow) == 0)) || e2e_fail "level 1 briefs weather"
(($(brief_pixels brief1 80 122 120 14 green) > 50)) || e2e_fail "level 1 briefs no approach"
(($(brief_pixels brief1 176 122 24 14 green) > 5)) || e2e_fail "level 1 briefs no visual approach"

fly_level F
cmp -s "$prev" "$e2e_dir/prevflight1.dat" && e2e_fail "level 15 did not rewrite user/prevflight.dat"
e2e_expect_count "$prev" "^AIRPCMND SETCNTRL TRIM:-?[0-9.]+ NAV1:[0-9]+ OBS1:" 1
(($(brief_pixels briefF 80 120 240 34 yellow) > 100)) || e2e_fail "level 15 briefs no low ceiling and visibility"
(($(brief_pixels briefF 80 154 96 14 green) > 50)) || e2e_fail "level 15 briefs no approach below the weather"
(($(brief_pixels briefF 176 154 24 14 green) == 0)) || e2e_fail "level 15 briefs a visual approach, not an ILS approach"

# The Landing Analysis page after the replay of a flown circuit.
{
  printf '%s\n' "WAITFOR:GUI" "FILE:OPEN $KX_SOURCE_DIR/program/tests/e2e/data/aomori_hop.dat" "GUI:CLICK \$mainMenu sim/replay" "WAITFOR:REPLAY" \
    "SLEEP:1000" "RAWKEY:ESC" "RAWKEY:ESC" "WAITFOR:GUI" "WAITFOR:MODAL" "GUI:SELECT \$activeModalDialog pages \"Landing Analysis\"" \
    "GUI:PRINT \$activeModalDialog" "REM SNAP analysis" "SLEEP:1500"
  e2e_close_result
  e2e_quit_flight
} >"$e2e_dir/analysis.txt"
e2e_start -script "$e2e_dir/analysis.txt"
e2e_wait_line "$E2E_OUT" "Script>>REM SNAP analysis" 120 && e2e_screenshot analysis
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" ">> SELECT \$activeModalDialog pages \"Landing Analysis\"" ">> PRINT \$activeModalDialog" "<< Vertical Speed at Touch Down" \
  "<< Crab Angle at Touch Down" "<< Vertical Profile" "<< Horizontal Profile" "Script>>REM SNAP analysis"
e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
((E2E_SHOT_COLOURS > 8)) || e2e_fail "the Landing Analysis page shows $E2E_SHOT_COLOURS colours: nothing drawn"
# The vertical profile below the dialog: the glide path in blue across the lower third.
profile=$("$KX_E2E_WINDOW" count "$e2e_dir/analysis.png" 16 320 608 145 0 0 255 60)
((profile > 200)) || e2e_fail "the approach's profile is not drawn below the dialog ($profile blue pixels)"

e2e_expect_refused_on_notgt e2e_quit_flight 3 "GUI:KEYIN S ALT" "GUI:KEYIN L" "GUI:KEYIN 1" "<< Error!" "<< Landing Practice Mode is not available in this Scenery."
e2e_end
