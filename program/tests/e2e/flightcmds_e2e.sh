#!/bin/bash
# The Simulation menu's commands on the loaded flight. Without a flight Select Day/Night,
# Select Airplane and Select Starting Position each refuse with a box. After a new flight at
# AOMORI: night, ground fire off, the F-16 for the player's airplane and NORTH10000_02 for
# its start position; the saved flight holds all four.
source "$(dirname "$0")/e2e_lib.sh"
# The choosers load the field's scenery for their previews: a loaded machine gets time for it.
export KARVELON_SCRIPT_LIMIT=150
e2e_time_limit=180
e2e_setup
refusals=()
for ident in sim/env sim/selair sim/selstp; do
  refusals+=("GUI:CLICK \$mainMenu $ident" "WAITFOR:MODAL,20000" "GUI:CLICK \$activeModalDialog ok" "WAITFOR:NO_MODAL,20000")
done
mapfile -t new_flight < <(e2e_new_flight AOMORI MISAWA_RW10 F-18E_SUPERHORNET ok)
mapfile -t quit < <(e2e_quit_flight)
script=(
  "WAITFOR:GUI"
  "WAITFOR:NO_MODAL,20000"
  "${refusals[@]}"
  "${new_flight[@]}"
  "WAITFOR:NO_MODAL,20000"
  "GUI:CLICK \$mainMenu sim/env"
  "GUI:KEYIN N"
  "GUI:KEYIN ENTER"
  "GUI:CLICK \$mainMenu sim/disgnd"
  "GUI:CLICK \$mainMenu sim/selair"
  "GUI:SELECT \$activeModalDialog airList F-16_FIGHTING_FALCON"
  "GUI:CLICK \$activeModalDialog ok"
  "GUI:CLICK \$mainMenu sim/selstp"
  "GUI:SELECT \$activeModalDialog startPosList NORTH10000_02"
  "GUI:CLICK \$activeModalDialog ok"
  "WAITFOR:NO_MODAL,20000"
  "FILE:SAVE $e2e_dir/f.krv"
  "${quit[@]}"
)
e2e_run_script script.txt "${script[@]}"
e2e_expect_lines "$E2E_OUT" "WzWorld::DisableGroundFire()"

krv=$e2e_dir/f.krv
e2e_expect_lines "$krv" "ENVIRONM NIGHT" "AIRPLANE F-16_FIGHTING_FALCON TRUE" "STARTPOS NA NORTH10000_02"
# The player's own airplane took the new type: one player airplane, and no F-18E left.
e2e_expect_count "$krv" '^AIRPLANE .* TRUE$' 1
e2e_expect_no_line "$krv" 'F-18E_SUPERHORNET'
# Ground fire off: every gun and missile site holds its weapons and stays put, as command
# lines of its block; an unarmed hangar got none.
armed=$(awk '/^GROUNDOB / { type = $2; count[type]++ }
  /^GRNDCMND INITIGUN 0$/ { gun[type]++ } /^GRNDCMND INITISAM 0$/ { sam[type]++ } /^GRNDCMND MAXSPEED 0kt$/ { still[type]++ }
  END { for (t in count) if (t == "AAA_GUN" || t == "SAM_SITE" || t == "HANGAR") print t, count[t], gun[t] + 0, sam[t] + 0, still[t] + 0 }' "$krv" | sort)
[[ "$armed" == $'AAA_GUN 2 2 2 2\nHANGAR 3 0 0 0\nSAM_SITE 1 1 1 1' ]] || e2e_fail "the ground fire is not off as expected: $armed"
e2e_end
