#!/usr/bin/env bash
# Installs what is missing, checks the format and the layering of the includes, builds
# every test and benchmark with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# the tests (window tests under a private Xvfb), then builds the tests that use threads in
# a ThreadSanitizer build and runs them again there.
#
# The sanitizer build uses clang, which compiles the instrumented code in about half the time
# GCC takes; the ThreadSanitizer build keeps the system's compiler (GCC), whose runtime is a
# shared library, so that the tests' failing allocator can replace one operator new[] (clang's
# static runtime defines them all in one unit). The product's own build is left as it is. The
# sanitizer build compiles the libraries with -O1 and the test code with -O0
# (KX_TEST_COMPILE_OPTIONS): the tests run fast on optimised libraries, and GoogleTest's
# expansions, most of the compile time, are not optimised. The ThreadSanitizer build runs few
# tests, so it compiles its libraries with -O0 too. -g1 keeps the line tables that sanitizer
# reports show.
# The ThreadSanitizer build compiles only what its tests link. The benchmarks are built
# here only to keep them compiling; scripts/bench.sh measures them in Release.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
# Relative paths in the cache key, and no build directory in it (ccache hashes that directory
# for -g by default): clones and worktrees at other paths share the libraries' results. Test
# programs hold the clone's source path and are its own.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
# The compiler's own dependency lists instead of a preprocessor run for every file that the
# cache does not hold yet: a tenth of a cold build's compile time.
export CCACHE_DEPEND=1

bash scripts/install-deps.sh
echo "== Format and layering =="
bash scripts/check-format.sh
bash scripts/check-layering.sh
source scripts/xvfb.sh
kx_start_xvfb

jobs=${KX_JOBS:-$(nproc)}  # KX_JOBS limits the parallelism on a shared machine
configure() {  # build folder, the libraries' optimisation, then CMake options
  local dir=$1 optimisation=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g1 $optimisation" -DKX_TEST_COMPILE_OPTIONS=-O0 "$@" >/dev/null
}

echo "== AddressSanitizer + UndefinedBehaviorSanitizer (and the benchmarks' build) =="
configure build/asan -O1 -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKX_SANITIZE=address,undefined -DKX_BUILD_BENCH=ON
cmake --build build/asan -j "$jobs"
# One test more than jobs: the end-to-end scenarios wait on their program for part of their time.
ctest --test-dir build/asan -j "$((jobs + 1))" --output-on-failure -LE slow

echo "== ThreadSanitizer (tests that use threads) =="
configure build/tsan -O0 -DKX_SANITIZE=thread -DKX_THREAD_TESTS_ONLY=ON -DKX_THREAD_TESTS_LINKED="$root/build/asan"
cmake --build build/tsan -j "$jobs"
# ThreadSanitizer cannot map its shadow memory under full address-space randomisation.
setarch "$(uname -m)" -R ctest --test-dir build/tsan -j "$jobs" --output-on-failure --no-tests=ignore
echo "All tests passed."
