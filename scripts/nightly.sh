#!/usr/bin/env bash
# Builds the tests as the test command does and runs the long ones it leaves out: the tests
# labelled slow (tests/*_slow_test.cpp: whole air shows, demonstrations and long flights).
# Then builds the Release tree with its tests (build/rel) and runs every test there, slow
# ones too: a fault that only the optimised product shows (a freed block reused at once, a
# teardown in another order) fails there. Arguments go to both ctest runs (for example
# -R airshow); the status is 1 when either run failed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
bash scripts/install-deps.sh
source scripts/xvfb.sh
kx_start_xvfb
jobs=${KX_JOBS:-$(nproc)}
cmake -S . -B build/asan -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DKX_TEST_COMPILE_OPTIONS=-O0 \
  -DKX_SANITIZE=address,undefined -DKX_BUILD_BENCH=ON >/dev/null
cmake --build build/asan -j "$jobs"
status=0
ctest --test-dir build/asan -j "$jobs" --output-on-failure -L slow --no-tests=ignore "$@" || status=1
cmake -S . -B build/rel -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/rel -j "$jobs"
ctest --test-dir build/rel -j "$jobs" --output-on-failure --no-tests=ignore "$@" || status=1
exit "$status"
