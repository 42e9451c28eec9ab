#!/usr/bin/env bash
# The keyboard in a real window on the X server named by DISPLAY (a virtual one: see
# scripts/with-xvfb.sh): two buttons that take the focus, placed by the designer and tried in a
# window, driven by real key presses through xdotool. Tab moves the focus rectangle from the first
# to the second, Space held shows the second pressed, and its release shows it focused again.
set -euo pipefail
designer=$1
package=$2
source "$(dirname "$0")/window_checks.sh"
snap_delay=0.4

"$designer" place "$package" --form 200x80 \
  --class TZAQButton --name First --bounds 10,20,80,36 --set Caption=One --set TabStop=True \
  --class TZAQButton --name Second --bounds 110,20,80,36 --set Caption=Two --set TabStop=True \
  --out "$work/keys.dfm" >/dev/null
start_window try.log '^Form1$' "$designer" try "$package" "$work/keys.dfm" --screen=x11
first="10 20 90 56"
second="110 20 190 56"

# Keys go to the window under the pointer (there is no window manager); the pointer rests off the buttons.
xdotool mousemove --window "$window" 100 72
snap rest
xdotool key Tab
snap first
check "Tab focuses the first button" "$(differs rest first "$first")"
check "the second button is not focused yet" "$(same rest first "$second")"
xdotool key Tab
snap second
check "Tab moves the focus off the first button" "$(same rest second "$first")"
check "and onto the second" "$(differs rest second "$second")"
xdotool keydown space
snap held
check "Space held shows the focused button pressed" "$(differs second held "$second")"
xdotool keyup space
snap released
check "its release shows it focused again" "$(same second released "$second")"
xdotool key shift+Tab
snap back
check "Shift+Tab moves the focus back to the first button" "$(same first back "$first")"

finish
