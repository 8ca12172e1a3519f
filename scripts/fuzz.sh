#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# starting from inputs the test support writes.
#   scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQUILLBOX_FUZZ=ON -DQUILLBOX_TESTS=OFF \
  -DQUILLBOX_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz --parallel

rm -rf build-fuzz/seeds
build-fuzz/bin/fuzz_seeds build-fuzz/seeds

export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
for target in build-fuzz/bin/*_fuzz; do
  name="$(basename "$target")"
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  words=()
  if [ -f "ib/fuzz/$name.dict" ]; then words=(-dict="ib/fuzz/$name.dict"); fi
  # No input of these sizes justifies a single block of 256 MiB or a
  # resident gigabyte: either is reported as a fault.
  "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -print_final_stats=1 "${words[@]}" "$corpus" "build-fuzz/seeds/$name"
done
