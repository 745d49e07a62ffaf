#!/bin/bash
# karvelon's first start of this version: the banner and version lines, the start-up steps
# one per frame up to the menu, the first-launch records in the program directory and in the
# configuration directory; the second start finds a record, says so, and rests in the idle
# menu without loading the processor. Both runs end by the window manager's close request.
source "$(dirname "$0")/e2e_lib.sh"
e2e_setup
common_record=$e2e_dir/program/20181124
config_record=$e2e_dir/config/20181124

# First start.
e2e_start
e2e_wait_window 60
e2e_wait_file "$config_record" 60
e2e_screenshot first_start
e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" KARVELON "VERSION 20181124" "KRVVERSION 20180930" "NETVERSION 20180930"
e2e_expect_count "$E2E_OUT" '^KARVELON$' 1
e2e_expect_no_line "$E2E_OUT" '^Detected'
for record in "$common_record" "$config_record"; do
  [[ "$(cat "$record" 2>/dev/null)" == KX ]] || e2e_fail "no first-launch record $record"
done

# Second start: the record of the program directory is the first one looked for.
e2e_start
e2e_wait_window 60
# The idle program's processor time over a few seconds: the loop rests between passes and
# draws only when asked, so even a sanitizer build on a loaded machine stays far below one
# core (the bound is a third of it).
sleep 1
before=$(e2e_cpu_ticks "$E2E_PID")
start=$(date +%s%N)
sleep 3
after=$(e2e_cpu_ticks "$E2E_PID")
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
ticks_per_s=$(getconf CLK_TCK)
cpu_ms=$(((after - before) * 1000 / ticks_per_s))
echo "idle: $cpu_ms ms of processor time in $elapsed_ms ms"
((cpu_ms * 3 < elapsed_ms)) || e2e_fail "the idle program used $cpu_ms ms of processor time in $elapsed_ms ms"
e2e_close_window
e2e_wait_exit 60
e2e_expect_status 0
e2e_expect_lines "$E2E_OUT" "Detected $common_record"
e2e_expect_count "$E2E_OUT" '^Detected ' 1
[[ "$(cat "$common_record" 2>/dev/null)" == KX ]] || e2e_fail "the first-launch record changed"
e2e_end
