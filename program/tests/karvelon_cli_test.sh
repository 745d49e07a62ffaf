#!/bin/bash
# karvelon before its window: the banner, help that lists every option and ends with status
# 0, refused arguments said on the standard error with status 1, and the write-defaults
# options written under the user's configuration directory.
set -u
karvelon=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home
failed=0
check() {  # description, expected status, pattern of the standard output, of the standard error, arguments...
  local what=$1 status=$2 out_pattern=$3 err_pattern=$4
  shift 4
  local out err
  out=$(DISPLAY= "${program:-$karvelon}" "$@" 2>"$home/stderr")
  local got=$?
  err=$(cat "$home/stderr")
  if [ "$got" != "$status" ] || ! grep -qzP "$out_pattern" <<<"$out" || ! grep -qzP "$err_pattern" <<<"$err"; then
    echo "FAILED: $what (status $got)"
    echo "$out" | head -20
    echo "--- standard error:"
    echo "$err" | head -20
    failed=1
  fi
}
banner='^KARVELON\nVERSION 20181124\nKRVVERSION 20180930\nNETVERSION 20180930\n'
any='(.|\n)*'
nothing='\A\n?\z'
hint='\nRun karvelon -h for the list of options.\n?$'
options=(-keymenu "-configdir Path" "-userdir Path" "-replayrecord Filename" "-freeflight Airplane Field Position" "-flykrv Filename"
  "-endurance Airplane Field NWingmen WingmenLvl UseMissile" "-intercept Airplane Field Stealth Escort HeavyBomber Bomb NEnemy NWingmen"
  "-server Username \\[FieldName\\]" -closeserverlogoff "-client Username ServerHostName" "-netport portNumber" -autoexit "-saveflight Filename"
  -listairplane -listfield "-liststartpos Fieldname" -setdefaultconfig -setdefaultnetconfig -setdefaultkeyassign -setdefaultoption -english
  "-language languageString" "-script Filename" -demoforever -preparerelease -deletefirststart)
help="${banner}${any}KARVELON Command Parameters\\.\n  -h\n  -help\n"
for option in "${options[@]}"; do help+="${any}\n  $option\n   "; done
check "help lists every option" 0 "$help" "$nothing" -h
check "-HELP as -help" 0 "${banner}${any}KARVELON Command Parameters" "$nothing" -HELP -autoexit
check "unknown option" 1 "${banner}(?!${any}Command Parameters)" "^ERROR: Unrecognized parameter \"-nosuch\"$hint" -nosuch
check "missing argument" 1 "^(?!${any}Command Parameters)" "^ERROR: -configdir needs Path\\.$hint" -configdir
check "missing arguments" 1 "^(?!${any}Command Parameters)" "^ERROR: -freeflight needs Airplane Field Position\\.$hint" -freeflight F-16C AOMORI
check "port out of range" 1 "^(?!${any}Command Parameters)" "^ERROR: -netport needs a port number from 1 to 65535, not \"70000\"\\.$hint" -netport 70000 -h
# Started where its data is not (no misc/aim9.srf in its own directory), karvelon moves to
# the directory of the path it was started by; a bare name gives an empty directory.
mkdir -p "$home/bin"
cp "$karvelon" "$home/bin/karvelon"
program="$home/bin/karvelon" check "data missing: the path's directory" 0 "\nMove CWD to $home/bin\n" "$nothing" -h
program="$home/bin//karvelon" check "one separator cut" 0 "\nMove CWD to $home/bin/\n" "$nothing" -h
PATH="$home/bin:$PATH" program=karvelon check "bare program name" 0 "\nMove CWD to \n" "$nothing" -h
mkdir -p "$home/bin/misc"
: >"$home/bin/misc/aim9.srf"
program="$home/bin/karvelon" check "data present: no move" 0 "^(?!(.|\n)*Move CWD)" "$nothing" -h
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
