#!/bin/bash
# karvelon before its window: the banner, help and refused arguments end with status 1, and
# the write-defaults options write under the user's configuration directory.
set -u
karvelon=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
failed=0
check() {  # description, expected status, pattern of the output, arguments...
  local what=$1 status=$2 pattern=$3
  shift 3
  local out
  out=$(DISPLAY= "${program:-$karvelon}" "$@" 2>&1)
  local got=$?
  if [ "$got" != "$status" ] || ! grep -qzP "$pattern" <<<"$out"; then
    echo "FAILED: $what (status $got)"
    echo "$out" | head -20
    failed=1
  fi
}
banner='^KARVELON\nVERSION 20181124\nKRVVERSION 20180930\nNETVERSION 20180930\n'
check "help" 1 "${banner}(.|\n)*KARVELON Command Parameters\.\n  -h\n" -h
check "unknown option" 1 "${banner}(.|\n)*\n\n\nERROR: Unrecognized parameter \"-nosuch\"\n\$" -nosuch
check "incomplete option" 1 "ERROR: Unrecognized parameter \"-configdir\"\n\$" -configdir
check "port out of range" 1 "ERROR: Unrecognized parameter \"-netport\"\n\$" -netport 70000 -h
# Started where its data is not (no misc/aim9.srf in its own directory), karvelon moves to
# the directory of the path it was started by; a bare name gives an empty directory.
mkdir -p "$home/bin"
cp "$karvelon" "$home/bin/karvelon"
program="$home/bin/karvelon" check "data missing: the path's directory" 1 "\nMove CWD to $home/bin\n" -h
program="$home/bin//karvelon" check "one separator cut" 1 "\nMove CWD to $home/bin/\n" -h
PATH="$home/bin:$PATH" program=karvelon check "bare program name" 1 "\nMove CWD to \n" -h
mkdir -p "$home/bin/misc"
: >"$home/bin/misc/aim9.srf"
program="$home/bin/karvelon" check "data present: no move" 1 "^(?!(.|\n)*Move CWD)" -h
# The defaults are written before any window is asked for: with no display the window
# cannot open and the run ends there, after the files are written.
DISPLAY= "$karvelon" -setdefaultconfig -setdefaultoption -setdefaultnetconfig -setdefaultkeyassign >/dev/null 2>&1
config="$home/Documents/KarvelonFlightWorks/KARVELON/config"
for file in flight.cfg option.cfg network.cfg netinterceptmission.cfg ctlassign.cfg; do
  if [ ! -s "$config/$file" ]; then
    echo "FAILED: -setdefault... did not write $config/$file"
    failed=1
  fi
done
grep -q '^SMOKETYPE SOLID$' "$config/flight.cfg" || { echo "FAILED: flight.cfg content"; failed=1; }
grep -qzP '^INTERCEPT3\nNEWFLTAPDATA\n(.|\n)*\nENDINTERCEPTMISSIONINFO\n$' "$config/netinterceptmission.cfg" ||
  { echo "FAILED: netinterceptmission.cfg content"; failed=1; }
grep -qzP '^VER 20181124\nAXS 0 0 AILERON \n(.|\n)*\nKEY SPACE FIREWEAPON\n(.|\n)*\nEND\n' "$config/ctlassign.cfg" ||
  { echo "FAILED: ctlassign.cfg content"; failed=1; }
exit $failed
