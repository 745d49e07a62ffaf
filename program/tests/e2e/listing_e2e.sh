#!/bin/bash
# -listairplane -listfield -liststartpos AOMORI print the catalogue of the sample data, each
# list with its count line first, in that order, and -autoexit ends the run in the menu; a
# field that is not there lists no start position.
# The expected lists come from the sample data itself: the airplane types of the aircraft
# lists (the IDENTIFY line of each definition file), the fields of the scenery lists and
# the named start positions of AOMORI's start-position file, each in file order.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
runtime=$KX_SOURCE_DIR/runtime
lines=()
airplanes=()
for list in "$runtime"/aircraft/air*.lst; do
  while read -r definition _; do
    [[ -n "$definition" ]] && airplanes+=("$(awk '$1 == "IDENTIFY" { print $2; exit }' "$runtime/$definition")")
  done <"$list"
done
lines+=("NAIR:${#airplanes[@]}")
for name in "${airplanes[@]}"; do lines+=("AIR:$name"); done
fields=()
start_positions=
for list in "$runtime"/scenery/sce*.lst; do
  while read -r name _ stp _; do
    [[ -n "$name" ]] && fields+=("$name")
    [[ "$name" == AOMORI ]] && start_positions=$runtime/$stp
  done <"$list"
done
lines+=("NFLD:${#fields[@]}")
for name in "${fields[@]}"; do lines+=("FLD:$name"); done
mapfile -t positions < <(awk '$1 == "N" { print $2 }' "$start_positions")
lines+=("NSTP:${#positions[@]}")
for name in "${positions[@]}"; do lines+=("STP:$name"); done
((${#airplanes[@]} > 0 && ${#fields[@]} > 0 && ${#positions[@]} > 0)) || e2e_fail "the sample data lists nothing"

e2e_run -listairplane -listfield -liststartpos AOMORI -autoexit
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "${lines[@]}"
e2e_expect_count "$E2E_OUT" '^(NAIR|AIR|NFLD|FLD|NSTP|STP):' "${#lines[@]}"

# A field that is not there has no start positions.
e2e_run -liststartpos NOSUCHFIELD -autoexit
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "NSTP:0"
e2e_expect_count "$E2E_OUT" '^(NSTP|STP):' 1

e2e_end
