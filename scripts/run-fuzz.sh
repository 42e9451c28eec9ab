#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for the given number of seconds.
set -euo pipefail
seconds=${1:-60}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZAQ_SANITIZE=ON -DZAQ_LIBFUZZER=ON -DZAQ_BENCH=OFF >/dev/null
for src in fuzz/*Fuzz.cpp; do
  name=$(basename "$src" .cpp)
  cmake --build build-fuzz --target "$name" -j "$(nproc)"
  mkdir -p "build-fuzz/corpus/$name"
  # Caches that system libraries keep for the process are not leaks of ours.
  LSAN_OPTIONS=suppressions=tests/lsan.supp "build-fuzz/fuzz/$name" -max_total_time="$seconds" "build-fuzz/corpus/$name" "fuzz/corpus/$name"
done
