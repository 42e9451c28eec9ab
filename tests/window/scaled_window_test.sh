#!/usr/bin/env bash
# The demo in a real window on a display whose desktop settings say 192 dots per inch (scale 2),
# then 144 (scale 1.5) while it runs: the window takes the device size, shows what the headless
# screen shows at that scale pixel for pixel, and a button answers the real pointer at device
# positions. Needs a virtual X server larger than the window (see scripts/with-xvfb.sh).
set -euo pipefail
demo=$1
source "$(dirname "$0")/window_checks.sh"
title="ZAQButton Demo for C++Builder/Delphi"

dpi() { xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.antialias:\t1\nXft.dpi:\t%s\n' "$1")"; }
size_is() {  # width height
  local geometry
  geometry=$(xwininfo -id "$window")
  [ "$(awk '/Width:/ {print $2}' <<<"$geometry")" = "$1" ] && [ "$(awk '/Height:/ {print $2}' <<<"$geometry")" = "$2" ]
}

"$demo" --screen=headless --scale=2 --snapshot="$work/two.png" >/dev/null 2>&1
"$demo" --screen=headless --scale=1.5 --snapshot="$work/one-and-a-half.png" >/dev/null 2>&1

dpi 192
start_window demo.log "${title//+/\\+}" "$demo" --screen=x11

size_is 2000 1472 && r=0 || r=1
check "at 192 dpi the window is 2000 x 1472 device pixels" $r
xdotool mousemove --window "$window" 10 10
snap rest
python3 "$here/xwd_pixels.py" compare "$work/rest.xwd" "$work/two.png" && r=0 || r=1
check "it shows what the headless screen shows at scale 2, pixel for pixel" $r
# ZAQButton2 stands at (728, 616), 57 x 33: its over picture under the pointer, at device pixels.
region="1462 1238 1564 1294"
xdotool mousemove --window "$window" 1512 1264
snap over
python3 "$here/xwd_pixels.py" same "$work/rest.xwd" "$work/over.xwd" $region && same=0 || same=1
check "ZAQButton2 shows its over picture under the pointer at device pixels" $((1 - same))
xdotool mousemove --window "$window" 10 10

dpi 144
sleep 0.8
size_is 1500 1104 && r=0 || r=1
check "once the desktop says 144 dpi the window is 1500 x 1104" $r
snap rest-again
python3 "$here/xwd_pixels.py" compare "$work/rest-again.xwd" "$work/one-and-a-half.png" && r=0 || r=1
check "it shows what the headless screen shows at scale 1.5, with nothing from scale 2" $r

finish
