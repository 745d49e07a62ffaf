#!/usr/bin/env bash
# Installs what is missing, checks the format and the layering of the includes, builds every test with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs them (window tests under a private Xvfb), runs the
# tests that use threads again in a ThreadSanitizer build, and builds the benchmarks in
# Release so that they keep compiling.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
export CCACHE_BASEDIR="$root"  # relative paths in the cache key: clones and worktrees share the cache

bash scripts/install-deps.sh
echo "== Format and layering =="
bash scripts/check-format.sh
bash scripts/check-layering.sh
source scripts/xvfb.sh
kx_start_xvfb

jobs=${KX_JOBS:-$(nproc)}  # KX_JOBS limits the parallelism on a shared machine
configure() {  # build folder, then CMake options
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
}

echo "== AddressSanitizer + UndefinedBehaviorSanitizer =="
configure build/asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKX_SANITIZE=address,undefined
cmake --build build/asan -j "$jobs"
ctest --test-dir build/asan -j "$jobs" --output-on-failure

echo "== ThreadSanitizer (tests that use threads) =="
configure build/tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKX_SANITIZE=thread -DKX_THREAD_TESTS_ONLY=ON
cmake --build build/tsan -j "$jobs"
# ThreadSanitizer cannot map its shadow memory under full address-space randomisation.
setarch "$(uname -m)" -R ctest --test-dir build/tsan -j "$jobs" --output-on-failure --no-tests=ignore

echo "== Release build of the benchmarks =="
configure build/release -DCMAKE_BUILD_TYPE=Release -DKX_BUILD_TESTS=OFF -DKX_BUILD_BENCH=ON
cmake --build build/release -j "$jobs"
echo "All tests passed."
