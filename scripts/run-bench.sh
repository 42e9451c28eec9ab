#!/usr/bin/env bash
# Runs the benchmarks; each reports its time as a ratio to a memcpy of the same frame in the same run.
# The real-window figures come from a virtual X server of their own, beside the headless ones, and
# the accessibility bridge's from a session bus and an accessibility bus of their own.
set -euo pipefail
build=${1:-build}
shift || true
"$build/bench/zaq_bench" --benchmark_min_time=0.2 "$@"
bash scripts/with-xvfb.sh "$build/bench/zaq_window_bench"
# On buses of its own, so that the accessibility bridge is measured too.
# The Wayland window is measured on a headless sway beside the X server, in the same run.
ZAQ_SWAY_KEEP_DISPLAY=1 bash scripts/with-xvfb.sh bash scripts/with-sway.sh bash scripts/with-accessibility-bus.sh \
  python3 bench/startup_ratio.py "$build" "$(pwd)"
# A hover in a real window on each screen, the whole demo process per move, in the same run.
ZAQ_SWAY_KEEP_DISPLAY=1 bash scripts/with-xvfb.sh bash scripts/with-sway.sh python3 bench/hover_cost.py "$build"
# The designer against the demo: its start on the demo's form, and a drag step against a hover.
python3 bench/designer_startup.py "$build" "$(pwd)"
"$build/bench/zaq_designer_bench"
