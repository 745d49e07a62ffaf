#!/bin/bash
# The demonstrations of Option > Auto Demo: the dogfight starts at once, the landing, carrier
# landing and air shows after the reduced new-flight dialog's OK (the settings' field and
# airplane); each runs in demonstration mode until a key brings the menu back. The smoke run
# flies air shows 1, 7, 29 and 41; with the argument "all" (demosall_e2e.sh) all 41.
source "$(dirname "$0")/e2e_lib.sh"
# The new-flight dialog's first pictures wait for the software renderer to compile their
# shaders: each run gets time for a loaded machine.
export KARVELON_SCRIPT_LIMIT=170
e2e_time_limit=200
e2e_setup

acro_all=(starofdavid corkscrew slowroll deltaloop deltaroll steepTurn 360loop bombburst4 bombburst6 chgoverturn trailtodia cuban8
  deltaloopbonton bonton downburst4 downburst6 rainfall rollingcombatpitch diatakeoff roll rollontakeoff tackcross bigheart levelbreak
  rollbackarwhead pitchupbreak rockwinggear rockwing letter8 starcross levelopener formationbreak lineabreastroll lineabreastloop
  doublefarvel dia9toswan swantoapollo lancastersplit champaignsplit vixenbreak bigbattletodia)
if [[ "${1:-}" == all ]]; then
  acro_ids=("${acro_all[@]}")
else
  acro_ids=(corkscrew bombburst4 bombburst6 starofdavid)
fi

# One run of the demonstrations named (menu idents), each shown 6 s, snapped, ended by a key.
demo_run() {
  local ident shot
  {
    echo "WAITFOR:GUI"
    for ident in "$@"; do
      echo "GUI:CLICK \$mainMenu $ident"
      [[ "$ident" == demo/dogFight ]] || echo "GUI:CLICK \$activeModalDialog ok"
      printf '%s\n' "WAITFOR:FLYING" "SLEEP:6000" "REM SNAP ${ident#*/}" "RAWKEY:SPACE" "WAITFOR:GUI"
    done
    printf '%s\n' "GUI:CLICK \$mainMenu file/exit" "GUI:CLICK \$activeModalDialog ok"
  } >"$e2e_dir/script.txt"
  e2e_start -script script.txt
  for ident in "$@"; do
    shot=${ident#*/}
    e2e_wait_line "$E2E_OUT" "Script>>REM SNAP $shot" 180 || break
    e2e_screenshot "$shot"
    # An air show's camera may hold only sky behind the team: its texts, the sky's shades and
    # the airplanes come to a few dozen colours, an undrawn window to one or two.
    ((E2E_SHOT_COLOURS > 16)) || e2e_fail "the screenshot of $ident is no drawn frame ($E2E_SHOT_COLOURS colours)"
  done
  e2e_wait_exit 120
  e2e_expect_status 0
  e2e_expect_count "$E2E_OUT" '^\*\*\*\* Preparing Simulation \*\*\*\*$' $#
  e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
  e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
}

demo_run demo/dogFight demo/landing demo/carrierLanding
# Four air shows a run keep each run within the script's limit.
for ((i = 0; i < ${#acro_ids[@]}; i += 4)); do
  run=()
  for id in "${acro_ids[@]:i:4}"; do
    run+=("acro/$id")
  done
  demo_run "${run[@]}"
done
e2e_end
