#!/usr/bin/env bash
# Fails when a tracked C++ file does not match .clang-format. Run with --fix to reformat
# them in place instead. The style is pinned to the clang-format of the Debian release
# the project builds on (version 14): another version may break lines differently.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# In runs of a hundred files, as many at a time as there are processors (KX_JOBS limits it).
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 100 -P "${KX_JOBS:-$(nproc)}" clang-format --dry-run --Werror 2>/tmp/kx-format.$$; then
  grep -E '^[^ ].*error:' /tmp/kx-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/kx-format.$$
  echo "Run 'bash scripts/check-format.sh --fix' and commit the result." >&2
  exit 1
fi
rm -f /tmp/kx-format.$$
