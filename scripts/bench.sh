#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; arguments go to every benchmark program
# (for example --benchmark_filter=Inflate).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR="$root"  # relative paths in the cache key: clones and worktrees share the cache
bash scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j "$(nproc)"
source scripts/xvfb.sh  # for the benchmarks that draw
kx_start_xvfb
for program in build/release/bench/bench_*; do
  [[ -x "$program" ]] || continue
  echo "== ${program##*/} =="
  "$program" "$@"
done
