# The end-to-end harness, sourced by every scenario program/tests/e2e/<scenario>_e2e.sh.
# CTest runs each scenario as program_<scenario>_e2e (label e2e) under the test command's
# Xvfb, with these in the environment: KARVELON (the program), KX_E2E_WINDOW (the window
# tool, e2e_window.cpp), KX_E2E_WORK (the build's work directory of the runs) and
# KX_SOURCE_DIR (the repository).
#
# e2e_setup gives the scenario a directory of its own, KX_E2E_WORK/<scenario>, kept after the
# run for a look at what happened:
#   program/   the program directory: the data directories of runtime/ and the program, as
#              hard links (copies where they cannot be made), so that the program directory,
#              which start-up finds from the program's own file, and the first-launch record in
#              it are the scenario's own (written as a run before leaves it, but after e2e_first_start)
#   home/      HOME
#   user/      the user directory (-userdir)
#   config/    the configuration directory (-configdir), holding the window-size file that
#              opens the window at the scenario's place of the window table, and flight.cfg
#              with the no-joystick warning switched off (the runs have no joystick; a
#              scenario of the warning switches it on with e2e_joystick_warning TRUE), and
#              option.cfg with the opening demonstration off (else every run without
#              -autoexit would open one; e2e_opening_demo TRUE switches it on)
#   runN.out, runN.err   standard output and standard error of the N-th run
#   *.png      screenshots
# Every run gets KARVELON_RANDOM_SEED and KARVELON_SCRIPT_LIMIT and is killed when it lasts
# longer than e2e_time_limit seconds.

set -u
e2e_name=$(basename "$0" .sh)
e2e_name=${e2e_name%_e2e}
e2e_dir=$KX_E2E_WORK/$e2e_name
e2e_title="Karvelon e2e $e2e_name"  # the scenario's line in the window table
e2e_failed=0
e2e_runs=0
e2e_time_limit=90
export KARVELON_RANDOM_SEED=20181124
# A sanitizer's report ends the program with a status of its own, never the 1 of a failed script.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:exitcode=23" LSAN_OPTIONS="${LSAN_OPTIONS:-}:exitcode=23" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:exitcode=23"
export KARVELON_SCRIPT_LIMIT=60
# Once karvelon has drawn, closing its display unloads the OpenGL driver, and LeakSanitizer
# then reports the driver's own cached blocks as leaks of a module that no suppression can
# name: the real program runs without the leak check. The tests that run the application
# object in their own process keep the driver loaded and look for our leaks there.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
E2E_OUT=/dev/null E2E_ERR=/dev/null E2E_STATUS=0 E2E_PID=0

# The waits poll every 50 ms for as long as a run lasts, so a poll forks no process: its
# pause, e2e_nap [SECONDS] (0.05 by default), is a read with a time limit on a pipe that the
# harness holds open at both ends, so that it neither delivers nor ends; and
# e2e_file_has_line reads only what the file gained since its last look. The programs the
# harness starts get no copy of the pipe.
exec {e2e_nap_fd}<> <(:)
e2e_nap() {
  read -r -t "${1:-0.05}" -u "$e2e_nap_fd" || true
}

# The line reader of e2e_file_has_line: the file it follows, a descriptor open on it once it
# exists, the file's last line as far as it has come (its line feed not written yet) and every
# whole line read so far (as keys after a "|": a key may not be empty). It follows the
# output of a run, which only grows; another file starts it afresh.
e2e_watched_file= e2e_watch_fd= e2e_watch_partial=
declare -gA e2e_watched_lines=()
e2e_unwatch() {
  [[ -z "$e2e_watch_fd" ]] || exec {e2e_watch_fd}<&-
  e2e_watched_file= e2e_watch_fd= e2e_watch_partial=
  e2e_watched_lines=()
}

# 0 when the file holds a line equal to the text, as grep -qxF tells; 1 when it does not, or
# does not exist yet. A last line without its line feed may still grow, so it counts only on
# the wait's last look ($3 is "last"), as grep counts it.
e2e_file_has_line() {
  local file=$1 text=$2 look=${3:-} line
  if [[ "$file" != "$e2e_watched_file" ]]; then
    e2e_unwatch
    e2e_watched_file=$file
  fi
  if [[ -z "$e2e_watch_fd" ]]; then
    [[ -f "$file" ]] && { exec {e2e_watch_fd}<"$file"; } 2>/dev/null || return 1
  fi
  while IFS= read -r -u "$e2e_watch_fd" line; do
    e2e_watched_lines["|$e2e_watch_partial$line"]=1
    e2e_watch_partial=
  done
  e2e_watch_partial+=$line
  [[ -n "${e2e_watched_lines["|$text"]:-}" ]] ||
    [[ "$look" == last && -n "$e2e_watch_partial" && "$e2e_watch_partial" == "$text" ]]
}

e2e_setup() {
  rm -rf "$e2e_dir"
  mkdir -p "$e2e_dir/program" "$e2e_dir/home" "$e2e_dir/user" "$e2e_dir/config" || exit 1
  # Hard links of the data files in directories of their own, as an installed copy has them
  # (a copy where hard links cannot be made): a readers' check that a named file stays inside
  # the program directory sees the files where they are.
  local entry
  for entry in "$KX_SOURCE_DIR"/runtime/*/; do
    cp -al "${entry%/}" "$e2e_dir/program/" 2>/dev/null || cp -R "${entry%/}" "$e2e_dir/program/" || exit 1
  done
  ln "$KARVELON" "$e2e_dir/program/karvelon" 2>/dev/null || cp "$KARVELON" "$e2e_dir/program/karvelon" || exit 1
  # The first-launch record of a program started before: a first start shows its welcome
  # dialogs over whatever the run does. The scenarios of a first start call e2e_first_start.
  printf 'KX\n' >"$e2e_dir/program/20181124" || exit 1
  export HOME=$e2e_dir/home
  "$KX_E2E_WINDOW" place "$e2e_title" >"$e2e_dir/config/prevwindowsize.cfg" || exit 1
  e2e_joystick_warning FALSE
  e2e_opening_demo FALSE
}

# The option of the opening demonstration (OPENDEMO) switched TRUE or FALSE.
e2e_opening_demo() {
  echo "OPENDEMO $1" >"$e2e_dir/config/option.cfg" || exit 1
}

# The flight settings' no-joystick warning (JSWARNING) switched TRUE or FALSE.
e2e_joystick_warning() {
  echo "JSWARNING $1" >"$e2e_dir/config/flight.cfg" || exit 1
}

# The next run is the first start of this version: no first-launch record.
e2e_first_start() {
  rm -f "$e2e_dir/program/20181124" "$e2e_dir/config/20181124"
}

# The program directory's data folders as the build lays them out beside the program: only
# the folders that it linked there (hard links of what they point at), in place of every
# folder of runtime/, so that a scenario sees what the README's build starts the program with.
e2e_stage_build_layout() {
  local link linked=0
  find "$e2e_dir/program" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} + || exit 1
  for link in "$(dirname "$KARVELON")"/*; do
    [[ -L "$link" && -d "$link" ]] || continue
    cp -al "$(readlink -f "$link")" "$e2e_dir/program/$(basename "$link")" 2>/dev/null ||
      cp -R "$(readlink -f "$link")" "$e2e_dir/program/$(basename "$link")" || exit 1
    linked=$((linked + 1))
  done
  ((linked > 0)) || e2e_fail "the build linked no data folder beside $KARVELON"
}

# The scenarios' own data, program/tests/e2e/data/ (laid out as a program directory, made by
# kx_datagen --e2e), copied into this scenario's program directory where the scenario asks:
# copies, never links, so that nothing the run writes reaches the repository.
e2e_stage_data() {
  local path
  for path in "$@"; do
    mkdir -p "$e2e_dir/program/$(dirname "$path")" || exit 1
    rm -f "$e2e_dir/program/$path"
    cp "$KX_SOURCE_DIR/program/tests/e2e/data/$path" "$e2e_dir/program/$path" || exit 1
  done
}

# The field NOTGT beside the sample fields: one runway without an ILS, no primary targets,
# no tank areas (regions 6 and 7), and the one start position THRESHOLD09.
e2e_stage_notgt() {
  e2e_stage_data scenery/scenotgt.lst scenery/notgt.fld scenery/notgt.stp
}

# The test language language/xx.uitxt: a few keys of the main menu and the main dialog, their
# texts marked "[xx] ".
e2e_stage_test_language() {
  e2e_stage_data language/xx.uitxt
}

# The script macros, each printing its script lines (one a line) for a scenario's script file.
# REPLAYHOP: the circuit at Aomori (data/aomori_hop.dat, copied into the scenario's directory)
# opened and replayed, the replay running.
e2e_replay_hop() {
  cp "$(dirname "${BASH_SOURCE[0]}")/data/aomori_hop.dat" "$e2e_dir/" || exit 1
  printf '%s\n' "FILE:OPEN $e2e_dir/aomori_hop.dat" "GUI:CLICK \$mainMenu sim/replay" "WAITFOR:REPLAY"
}
# GO: the flight is up, SPACE leaves the joystick-centring screen.
e2e_go() {
  printf '%s\n' "WAITFOR:FLYING" "RAWKEY:SPACE"
}
# END: ESC twice ends the flight, and the third ESC, once the question had time to open,
# answers the continue dialog (after a flight that may not go on it reaches a menu that
# ignores it); back in the menu the result dialog opens.
e2e_end_flight() {
  printf '%s\n' "RAWKEY:ESC" "RAWKEY:ESC" "SLEEP:500" "RAWKEY:ESC" "WAITFOR:GUI" "WAITFOR:MODAL"
}
# CLOSE: the result dialog closed.
e2e_close_result() {
  printf '%s\n' "GUI:CLICK \$activeModalDialog close"
}
# QUIT: File > Exit without a flight loaded, the exit question answered.
e2e_quit() {
  printf '%s\n' "GUI:CLICK \$mainMenu file/exit" "GUI:CLICK \$activeModalDialog ok"
}
# QUITF: File > Exit with a flight loaded, its discard question and the exit question answered.
e2e_quit_flight() {
  printf '%s\n' "GUI:CLICK \$mainMenu file/exit" "GUI:CLICK confirmDeleteDlg ok" "GUI:CLICK \$activeModalDialog ok"
}
# NEW(field, start position, airplane), the new-flight dialog closed with the given button
# (ok or flynow) once the aircraft chooser is closed.
e2e_new_flight() {
  printf '%s\n' "GUI:CLICK \$mainMenu sim/create" "GUI:SELECT \$activeModalDialog fieldList $1" \
    "GUI:SELECT \$activeModalDialog playerStpList $2" "GUI:CLICK \$activeModalDialog playerAirBtn" \
    "GUI:SELECT \$activeModalDialog airList $3" "GUI:CLICK \$activeModalDialog ok" "GUI:CLICK \$activeModalDialog $4"
}

# A run that asks for a flight on the field NOTGT (staged here) through a dialog with a
# field list: $1 is the macro that quits afterwards (e2e_quit, or e2e_quit_flight when the
# refusal leaves a flight loaded), $2 the number of script lines that open the dialog, then
# those lines, then the lines the refusing box shows, as GUI:PRINT prints them ("<< text").
# The box is printed and photographed (notgt.png) and closed by its ident; no flight starts.
e2e_expect_refused_on_notgt() {
  local quit=$1 count=$2
  shift 2
  local opening=("${@:1:count}") box=("${@:count+1}")
  e2e_stage_notgt
  {
    printf '%s\n' "WAITFOR:GUI" "${opening[@]}" "GUI:SELECT \$activeModalDialog fieldList NOTGT" "GUI:CLICK \$activeModalDialog ok" "WAITFOR:MODAL" \
      "GUI:PRINT \$activeModalDialog" "REM SNAP notgt" "SLEEP:1500" "GUI:CLICK \$activeModalDialog ok" "WAITFOR:NO_MODAL"
    "$quit"
  } >"$e2e_dir/notgt.txt"
  e2e_start -script "$e2e_dir/notgt.txt"
  e2e_wait_line "$E2E_OUT" "Script>>REM SNAP notgt" 120 && e2e_screenshot notgt
  e2e_wait_exit 120
  e2e_expect_status 0
  e2e_expect_lines "$E2E_OUT" ">> PRINT \$activeModalDialog" "${box[@]}" "Script>>REM SNAP notgt"
  e2e_expect_no_line "$E2E_OUT" 'Preparing Simulation|^(Target|Item) \[.*\] not found\.$|already been used'
  e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
  ((E2E_SHOT_COLOURS > 8)) || e2e_fail "the refusal's screenshot shows $E2E_SHOT_COLOURS colours: nothing drawn"
}

# Network play on one display, over a free port of 127.0.0.1: e2e_net_setup picks the port
# (e2e_net_port) and gives the client configuration and user directories of his own,
# client/config and client/user, with the scenario's settings; e2e_net_start FIELD starts the
# server (alice) hosting FIELD with the script server.txt and, once it is ready to go, the
# client (bob) with client.txt, each saving its flight (s.krv, c.krv). The server's run is
# server_pid, server_out and server_err; the client's is E2E_PID, E2E_OUT and E2E_ERR.
e2e_net_setup() {
  e2e_net_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()') ||
    e2e_fail "no free port"
  mkdir -p "$e2e_dir/client/config" "$e2e_dir/client/user" || exit 1
  cp "$e2e_dir/config/"*.cfg "$e2e_dir/client/config/" || exit 1
}
e2e_net_start() {
  e2e_start -server alice "$1" -netport "$e2e_net_port" -autoexit -saveflight "$e2e_dir/s.krv" -script "$e2e_dir/server.txt"
  server_pid=$E2E_PID server_out=$E2E_OUT server_err=$E2E_ERR
  e2e_wait_line "$server_out" "Ready to go!" 120
  e2e_next_run
  E2E_COMMAND=("$e2e_dir/program/karvelon" -configdir "$e2e_dir/client/config" -userdir "$e2e_dir/client/user" -client bob 127.0.0.1 -netport "$e2e_net_port"
    -autoexit -saveflight "$e2e_dir/c.krv" -script "$e2e_dir/client.txt")
  e2e_start_command
}

# The arguments of every run: the scenario's directories first.
e2e_command() {
  E2E_COMMAND=("$e2e_dir/program/karvelon" -configdir "$e2e_dir/config" -userdir "$e2e_dir/user" "$@")
}

e2e_next_run() {
  e2e_unwatch
  e2e_runs=$((e2e_runs + 1))
  E2E_OUT=$e2e_dir/run$e2e_runs.out
  E2E_ERR=$e2e_dir/run$e2e_runs.err
}

# Runs the program with the arguments to its end, from the scenario's directory (the
# directory that a relative script name is looked for below). Sets E2E_STATUS, E2E_OUT, E2E_ERR.
e2e_run() {
  e2e_next_run
  e2e_command "$@"
  e2e_run_command
}

# Starts the program with the arguments in the background; E2E_PID is its process.
e2e_start() {
  e2e_next_run
  e2e_command "$@"
  e2e_start_command
}

# The same for a program of the program directory (karvelon, KarvelonResetTool) started as a
# user starts it: without the scenario's -configdir and -userdir, so that it finds its
# directories from HOME.
e2e_run_installed() {
  e2e_next_run
  E2E_COMMAND=("$e2e_dir/program/$1" "${@:2}")
  e2e_run_command
}
e2e_start_installed() {
  e2e_next_run
  E2E_COMMAND=("$e2e_dir/program/$1" "${@:2}")
  e2e_start_command
}

e2e_run_command() {
  (cd "$e2e_dir" && exec timeout -k 5 "$e2e_time_limit" "${E2E_COMMAND[@]}" >"$E2E_OUT" 2>"$E2E_ERR" {e2e_nap_fd}<&-)
  E2E_STATUS=$?
}
e2e_start_command() {
  cd "$e2e_dir" || exit 1
  "${E2E_COMMAND[@]}" >"$E2E_OUT" 2>"$E2E_ERR" {e2e_nap_fd}<&- &
  E2E_PID=$!
  cd - >/dev/null || exit 1
}

# Waits at most the given seconds for the started program to end; E2E_STATUS is its
# status, or the program is killed (status 137) when it did not end in time.
e2e_wait_exit() {
  local seconds=$1 tries=0
  while kill -0 "$E2E_PID" 2>/dev/null && ((tries < seconds * 20)); do
    e2e_nap
    tries=$((tries + 1))
  done
  if kill -0 "$E2E_PID" 2>/dev/null; then
    e2e_fail "the program did not end within $seconds s"
    kill -9 "$E2E_PID" 2>/dev/null
  fi
  wait "$E2E_PID"
  E2E_STATUS=$?
}

# Waits at most the given seconds until the file holds a line equal to the text, while the
# started program runs; 1 when it does not come.
e2e_wait_line() {
  local file=$1 text=$2 seconds=$3 tries=0
  until e2e_file_has_line "$file" "$text"; do
    if ! kill -0 "$E2E_PID" 2>/dev/null || ((tries >= seconds * 20)); then
      e2e_file_has_line "$file" "$text" last && return 0
      e2e_fail "no line \"$text\" in $(basename "$file") within $seconds s"
      return 1
    fi
    e2e_nap
    tries=$((tries + 1))
  done
}

# Waits at most the given seconds until the file exists; 1 when it does not come.
e2e_wait_file() {
  local file=$1 seconds=$2 tries=0
  until [[ -e "$file" ]]; do
    if ! kill -0 "$E2E_PID" 2>/dev/null || ((tries >= seconds * 20)); then
      [[ -e "$file" ]] && return 0
      e2e_fail "no file $file within $seconds s"
      return 1
    fi
    e2e_nap
    tries=$((tries + 1))
  done
}

e2e_fail() {
  echo "FAILED ($e2e_name, run $e2e_runs): $*"
  e2e_failed=1
}

# Shows the end of the last run's outputs after a failed check.
e2e_show_run() {
  echo "--- standard output ($E2E_OUT), last lines:"
  tail -n 40 "$E2E_OUT" 2>/dev/null
  echo "--- standard error ($E2E_ERR), last lines:"
  tail -n 20 "$E2E_ERR" 2>/dev/null
}

e2e_expect_status() {
  if [[ "$E2E_STATUS" != "$1" ]]; then
    e2e_fail "exit status $E2E_STATUS, expected $1"
    e2e_show_run
  fi
}

# The file holds each of the given lines, whole, in the order given (other lines may stand
# between them).
e2e_expect_lines() {
  local file=$1
  shift
  local missing
  missing=$(awk -v n=$# 'BEGIN { for (i = 1; i <= n; ++i) want[i] = ARGV[i + 1]; ARGC = 2; k = 1 }
    k <= n && $0 == want[k] { ++k }
    END { if (k <= n) print want[k] }' "$file" "$@")
  if [[ -n "$missing" ]] || [[ ! -f "$file" ]]; then
    e2e_fail "$(basename "$file"): line \"$missing\" missing or out of order"
    e2e_show_run
  fi
}

# No line of the file matches the extended regular expression.
e2e_expect_no_line() {
  local file=$1 pattern=$2
  if grep -qE -- "$pattern" "$file"; then
    e2e_fail "$(basename "$file") has a line matching \"$pattern\": $(grep -m1 -E -- "$pattern" "$file")"
    e2e_show_run
  fi
}

# The number of lines of the file matching the extended regular expression is the given one.
e2e_expect_count() {
  local file=$1 pattern=$2 count=$3 got
  got=$(grep -cE -- "$pattern" "$file")
  if [[ "$got" != "$count" ]]; then
    e2e_fail "$(basename "$file"): $got lines match \"$pattern\", expected $count"
    e2e_show_run
  fi
}

# The file holds a block that begins with the line $2 and ends with the line $3, and its
# first such block has $4 lines between the two (a report of the console, say).
e2e_expect_block_size() {
  local file=$1 begin=$2 end=$3 count=$4 got
  got=$(awk -v begin="$begin" -v end="$end" '!inside && $0 == begin { inside = 1; n = 0; next }
    inside && $0 == end { print n; exit }
    inside { ++n }' "$file" 2>/dev/null)
  if [[ "$got" != "$count" ]]; then
    e2e_fail "$(basename "$file"): ${got:-no} lines between \"$begin\" and \"$end\", expected $count"
    e2e_show_run
  fi
}

# The given lines as the script file $1 of the scenario's directory, run to the program's end:
# it exits 0 having echoed every line in order, with no GUI name that matched nothing, no
# duplicate ident and no script failure.
e2e_run_script() {
  local file=$1
  shift
  printf '%s\n' "$@" >"$e2e_dir/$file" || exit 1
  e2e_run -script "$file"
  e2e_expect_status 0
  local line echoed=()
  for line in "$@"; do echoed+=("Script>>$line"); done
  e2e_expect_lines "$E2E_OUT" "${echoed[@]}"
  e2e_expect_no_line "$E2E_OUT" '^(Target|Item) \[.*\] not found\.$|already been used'
  e2e_expect_no_line "$E2E_ERR" 'SCRIPT ERROR|Assertion Error'
}

# Writes a screenshot of the window at the scenario's place to <name>.png in the scenario's
# directory and checks that it is a PNG of the window's size; E2E_SHOT_COLOURS is the number
# of distinct colours in it.
e2e_screenshot() {
  local file=$e2e_dir/$1.png shot
  E2E_SHOT_COLOURS=0
  if ! shot=$("$KX_E2E_WINDOW" shot "$e2e_title" "$file"); then
    e2e_fail "no screenshot $1"
    return 1
  fi
  local kind left top place size
  read -r kind left top place <<<"$("$KX_E2E_WINDOW" place "$e2e_title")"
  size=$(od -An -tx1 -j16 -N8 "$file" | tr -d ' \n')
  if [[ "$(head -c 8 "$file" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]] ||
    [[ "$((16#${size:0:8})) $((16#${size:8:8}))" != "$place" ]] || [[ "${shot% *}" != "$place" ]]; then
    e2e_fail "screenshot $1 is no PNG of the window's size $place"
    return 1
  fi
  E2E_SHOT_COLOURS=${shot##* }
}

# Prints the block of the flight file $1 that begins with the keyword line $2 (CLOUDCFG,
# SLDCLOUD ...), up to the next line of a flight-file keyword; nothing without one.
e2e_flight_block() {
  awk -v keyword="$2" '$0 == keyword { inside = 1; print; next }
    inside && /^[A-Z][A-Z0-9_]{7}( |$)/ { exit }
    inside { print }' "$1" 2>/dev/null
}

# The screenshots $1.png and $2.png differ in more than $4 pixels by more than $3 in a
# colour channel (kx_e2e_window differ).
e2e_expect_pixels_differ() {
  local count
  if ! count=$("$KX_E2E_WINDOW" differ "$e2e_dir/$1.png" "$e2e_dir/$2.png" "$3"); then
    e2e_fail "the screenshots $1 and $2 cannot be compared"
  elif ((count <= $4)); then
    e2e_fail "the screenshots $1 and $2 differ in $count pixels (by more than $3), expected more than $4"
  fi
}

# Sends the window manager's close request to the window at the scenario's place.
e2e_close_window() {
  "$KX_E2E_WINDOW" close "$e2e_title" || e2e_fail "no window to close"
}

# Waits at most the given seconds until the window is shown at the scenario's place.
e2e_wait_window() {
  "$KX_E2E_WINDOW" wait "$e2e_title" "$1" || e2e_fail "no window shown within $1 s"
}

# The processor time the process has used so far, user and system, in clock ticks.
e2e_cpu_ticks() {
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

# Ends the scenario with status 1 when a check failed.
e2e_end() {
  if [[ "$e2e_failed" != 0 ]]; then
    echo "The scenario's files are in $e2e_dir"
  fi
  exit "$e2e_failed"
}
