#!/usr/bin/env bash
# The standard controls in a real window on the X server named by DISPLAY (a virtual one: see
# scripts/with-xvfb.sh), placed by the designer and tried in a window, driven by real pointer and
# key events through xdotool: an entry typed into, selected and cleared, a check box clicked and
# toggled back with Space, and a label's accelerator that focuses the entry.
set -euo pipefail
designer=$1
package=$2
source "$(dirname "$0")/window_checks.sh"
snap_delay=0.4

"$designer" place "$package" --form 220x100 \
  --class TEdit --name Entry --bounds 10,10,150,21 --set Text= \
  --class TCheckBox --name Check --bounds 10,40,150,17 --set Caption=Check \
  --class TLabel --name Prompt --bounds 10,70,60,13 --set Caption=\&Name --set FocusControl=Entry \
  --out "$work/controls.dfm" >/dev/null
start_window try.log '^Form1$' "$designer" try "$package" "$work/controls.dfm" --screen=x11
entry="10 10 160 31"
box="10 40 23 57"

# Keys go to the window under the pointer (there is no window manager).
xdotool mousemove --window "$window" 200 90
snap rest
xdotool key alt+n
snap accelerated
check "the label's accelerator focuses the entry: its caret shows" "$(differs rest accelerated "$entry")"
xdotool type --delay 20 "hello"
snap typed
check "typed text shows in the entry" "$(differs accelerated typed "$entry")"
xdotool key ctrl+a BackSpace
snap cleared
check "Ctrl+A and Backspace clear it again" "$(same accelerated cleared "$entry")"

xdotool mousemove --window "$window" 16 48 click 1
xdotool mousemove --window "$window" 200 90
snap checked
check "a click checks the box" "$(differs rest checked "$box")"
xdotool key space
snap unchecked
check "Space unchecks it" "$(same rest unchecked "$box")"

finish
