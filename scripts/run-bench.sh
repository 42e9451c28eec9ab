#!/usr/bin/env bash
# Runs the benchmarks; each reports its time as a ratio to a memcpy of the same frame in the same run.
# The real-window figures come from a virtual X server of their own, beside the headless ones.
set -euo pipefail
build=${1:-build}
shift || true
"$build/bench/zaq_bench" --benchmark_min_time=0.2 "$@"
bash scripts/with-xvfb.sh "$build/bench/zaq_window_bench"
bash scripts/with-xvfb.sh python3 bench/startup_ratio.py "$build" "$(pwd)"
