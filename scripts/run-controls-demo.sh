#!/usr/bin/env bash
# Runs the controls demo in a window when a display is reachable; otherwise renders it headless and
# writes its contact sheet, light and dark at scales 1 and 2.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/controls-demo/ZAQControlsDemo"
fi
"$build/controls-demo/ZAQControlsDemo" --screen=headless --capture="$build/controls-demo"
echo "No display: wrote $build/controls-demo/ZAQControlsDemo.png (the window light and dark, at scales 1 and 2)"
