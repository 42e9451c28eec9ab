#!/usr/bin/env bash
# Runs the demo in a window when a display is reachable; otherwise renders it headless and writes a
# picture of the window at rest and a contact sheet of every button at rest, hovered and pressed.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/demo/ZAQButtonDemo"
fi
"$build/tools/democapture/democapture" "$build/demo"
echo "No display: wrote $build/demo/ZAQButtonDemo.png (the window at rest)"
echo "            $build/demo/ZAQButtonDemo-states.png (each button at rest, hovered and pressed)"
echo "            and $build/demo/ZAQButtonDemo-scales.png (part of the window at scales 1 and 2)"
