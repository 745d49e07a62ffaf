#!/usr/bin/env bash
# Builds the fuzz harnesses as libFuzzer targets with clang and runs one of them:
#   scripts/fuzz.sh <name> [seconds]      e.g. scripts/fuzz.sh png 900
# New inputs go to build/fuzz/corpus-<name>/; the checked-in corpus fuzz/corpus/<name>/ is
# read as a seed. A crash leaves its input in build/fuzz/ to be added to the corpus.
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
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKX_BUILD_TESTS=OFF -DKX_LIBFUZZER=ON -DKX_SANITIZE=address,undefined >/dev/null
cmake --build build/fuzz -j "${KX_JOBS:-$(nproc)}" --target "fuzz_${name}"
mkdir -p "build/fuzz/corpus-${name}"
cd build/fuzz
# Absolute paths: a harness may change the working directory (the catalogue's and the
# flight file's work in a private program directory).
"./fuzz/fuzz_${name}" -max_total_time="$seconds" -artifact_prefix="$PWD/crash-${name}-" \
  "$PWD/corpus-${name}" "$root/fuzz/corpus/${name}"
