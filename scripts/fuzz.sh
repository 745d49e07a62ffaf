#!/usr/bin/env bash
# Builds the fuzz harnesses as libFuzzer targets with clang and runs one of them:
#   scripts/fuzz.sh <name> [seconds]      e.g. scripts/fuzz.sh png 900
# New inputs go to build/fuzz/corpus-<name>/; the checked-in corpus fuzz/corpus/<name>/ is
# read as a seed. A crash leaves its input in build/fuzz/ to be added to the corpus, also
# for a harness built in a folder of its own (below).
# KX_JOBS limits the build's parallelism on a shared machine; KX_SKIP_DEPS=1 skips the
# package check where the packages are known to be there.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
name=${1:?usage: scripts/fuzz.sh <name> [seconds]}
seconds=${2:-600}
if [[ "${KX_SKIP_DEPS:-0}" != 1 ]]; then
  bash scripts/install-deps.sh
fi
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
configure() {  # configure <build folder> <folders instrumented for coverage, empty for all>
  CC=clang CXX=clang++ cmake -S . -B "$1" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKX_BUILD_TESTS=OFF -DKX_LIBFUZZER=ON -DKX_SANITIZE=address,undefined "-DKX_FUZZ_COVERAGE=$2" >/dev/null
}
configure build/fuzz ""
# A harness that names the folders it tests (COVERAGE in its fuzz/<name>.cmake) is built in
# a folder of its own that instruments only those for coverage; the libraries left without
# it compile alike in every such folder and come out of ccache after the first.
build=build/fuzz
if [[ -f "build/fuzz/fuzz/fuzz_${name}.coverage" ]]; then
  build="build/fuzz-${name}"
  configure "$build" "$(tr -d '\n' <"build/fuzz/fuzz/fuzz_${name}.coverage")"
fi
cmake --build "$build" -j "${KX_JOBS:-$(nproc)}" --target "fuzz_${name}"
fuzzer="$root/$build/fuzz/fuzz_${name}"
mkdir -p "build/fuzz/corpus-${name}"
cd build/fuzz
# Absolute paths: a harness may change the working directory (the catalogue's and the
# flight file's work in a private program directory).
"$fuzzer" -max_total_time="$seconds" -artifact_prefix="$PWD/crash-${name}-" \
  "$PWD/corpus-${name}" "$root/fuzz/corpus/${name}"
