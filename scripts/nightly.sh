#!/usr/bin/env bash
# Builds the tests as the test command does and runs the long ones it leaves out: the tests
# labelled slow (tests/*_slow_test.cpp: whole air shows, demonstrations and long flights).
# Arguments go to ctest (for example -R airshow).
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
ctest --test-dir build/asan -j "$jobs" --output-on-failure -L slow --no-tests=ignore "$@"
