#!/usr/bin/env bash
# Runs scripts/install-deps.sh against stand-ins for dpkg-query, locale, id and apt-get (a
# package missing, the locale present, root) and checks how it meets a package lock held by
# another package manager: it waits for the lock, up to its time limit, saying so, and fails
# at once on any other error.
set -uo pipefail
script="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAILED ($case_name): $*"
  failures=$((failures + 1))
}

# The stand-ins. apt-get writes each call's first word to calls.txt; its first
# FAKE_LOCKED_CALLS calls fail as apt-get does while another process holds the lock, and with
# FAKE_OTHER_ERROR set every call fails with another error.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "un "\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho C\necho en_US.utf8\n' >"$work/bin/locale"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/bash
echo "$1" >>"$FAKE_DIR/calls.txt"
calls=$(wc -l <"$FAKE_DIR/calls.txt")
if [[ -n "${FAKE_OTHER_ERROR:-}" ]]; then
  echo "E: Unable to locate package cmake" >&2
  exit 100
fi
if ((calls <= FAKE_LOCKED_CALLS)); then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
exit 0
FAKE
chmod +x "$work/bin/"*

# Runs the script in a fresh directory of stand-in state with the given environment; sets
# status, out (its standard output and error) and calls (apt-get's calls, one word a line).
run_case() {
  case_name=$1
  shift
  local dir="$work/$case_name"
  mkdir -p "$dir"
  : >"$dir/calls.txt"
  status=0
  out=$(env PATH="$work/bin:$PATH" FAKE_DIR="$dir" FAKE_LOCKED_CALLS=0 KX_APT_LOCK_POLL=0.1 "$@" bash "$script" 2>&1) || status=$?
  calls=$(tr '\n' ' ' <"$dir/calls.txt")
}

waiting='install-deps: another package manager holds the package lock; waiting up to 60 s for it to finish'

run_case released FAKE_LOCKED_CALLS=3 KX_APT_LOCK_WAIT=60
[[ $status == 0 ]] || fail "status $status, expected 0: $out"
[[ "$calls" == "update update update update install " ]] || fail "apt-get calls: $calls"
[[ $(grep -cxF "$waiting" <<<"$out") == 1 ]] || fail "the wait is not told once: $out"

# The script counts whole seconds, so a limit of 3 s lasts at least 2 s of polling.
run_case held FAKE_LOCKED_CALLS=1000000 KX_APT_LOCK_WAIT=3
[[ $status == 100 ]] || fail "status $status, expected apt-get's 100: $out"
grep -qxF 'install-deps: another package manager still holds the package lock after 3 s; run this again once it has finished' <<<"$out" ||
  fail "no word of giving up: $out"
[[ "$calls" != *install* ]] || fail "installed without the lock: $calls"
[[ $(wc -w <<<"$calls") -ge 2 ]] || fail "the lock was not tried again: $calls"

run_case other FAKE_OTHER_ERROR=1 KX_APT_LOCK_WAIT=60
[[ $status == 100 ]] || fail "status $status, expected apt-get's 100: $out"
[[ "$calls" == "update " ]] || fail "another error was tried again: $calls"
grep -q 'waiting up to' <<<"$out" && fail "waited on an error that is no lock: $out"

run_case free KX_APT_LOCK_WAIT=60
[[ $status == 0 ]] || fail "status $status, expected 0: $out"
[[ "$calls" == "update install " ]] || fail "apt-get calls: $calls"
grep -q 'package lock' <<<"$out" && fail "told of a lock no one held: $out"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install-deps: every case passed"
