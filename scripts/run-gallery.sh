#!/usr/bin/env bash
# Runs the gallery in a window when a display is reachable; otherwise renders it headless and writes
# a picture of the window at rest and a contact sheet of every button in every state and scheme.
set -euo pipefail
build=${1:-build}
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$build/gallery/ZAQButtonGallery"
fi
"$build/gallery/ZAQButtonGallery" --screen=headless --capture="$build/gallery"
echo "No display: wrote $build/gallery/ZAQButtonGallery.png (the window at rest)"
echo "            and $build/gallery/ZAQButtonGallery-states.png (each button at rest, hovered, pressed, disabled, light and dark)"
