#!/usr/bin/env bash
# Runs the benchmarks; each reports its time as a ratio to a memcpy of the same frame in the same run.
set -euo pipefail
build=${1:-build}
shift || true
"$build/bench/zaq_bench" --benchmark_min_time=0.2 "$@"
python3 bench/startup_ratio.py "$build" "$(pwd)"
