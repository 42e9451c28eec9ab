#!/usr/bin/env bash
# The demo in a real window on the X server named by DISPLAY (a virtual one: see
# scripts/with-xvfb.sh), on the screen named by the second argument: its
# title, client size and fixed frame, its pixels equal to the headless snapshot, and the pictures of
# ZAQButton2 and ZAQButton7 changing under the real pointer and changing back.
set -euo pipefail
demo=$1
screen=${2:-x11}
source "$(dirname "$0")/window_checks.sh"
title="ZAQButton Demo for C++Builder/Delphi"

"$demo" --screen=headless --snapshot="$work/headless.png" >"$work/headless.log" 2>&1
# xdotool takes a pattern: the pluses of the title are escaped.
start_window demo.log "${title//+/\\+}" "$demo" --screen="$screen"

name=$(xprop -id "$window" _NET_WM_NAME | sed -e 's/^[^"]*"//' -e 's/"$//')
[ "$name" = "$title" ]; check "the window is titled '$title'" $?
geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$width" = 1000 ] && [ "$height" = 736 ]; check "client area is 1000 x 736 (got ${width} x ${height})" $?
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q "minimum size: 1000 by 736" <<<"$hints" && grep -q "maximum size: 1000 by 736" <<<"$hints"
check "the frame cannot be resized" $?

colour() { python3 "$here/xwd_pixels.py" "$work/$1.xwd" "$2" "$3" "$4" "$5"; }
differs() {  # two colour strings differ by more than 8 in some channel
  python3 -c "import sys; a=list(map(float,'$1'.split())); b=list(map(float,'$2'.split())); sys.exit(0 if max(abs(x-y) for x,y in zip(a,b))>8 else 1)"
}

xdotool mousemove --window "$window" 10 10
snap rest
python3 "$here/xwd_pixels.py" compare "$work/rest.xwd" "$work/headless.png"
check "the window shows what the headless screen shows, pixel for pixel" $?
for button in "ZAQButton2 728 616 57 33" "ZAQButton7 872 616 57 33"; do
  read -r name left top w h <<<"$button"
  region="$((left + 3)) $((top + 3)) $((left + w - 3)) $((top + h - 3))"
  before=$(colour rest $region)
  xdotool mousemove --window "$window" $((left + w / 2)) $((top + h / 2))
  snap "$name-over"
  over=$(colour "$name-over" $region)
  differs "$before" "$over"; check "$name shows its over picture under the pointer ($before -> $over)" $?
  xdotool mousemove --window "$window" 10 10
  snap "$name-left"
  after=$(colour "$name-left" $region)
  ! differs "$before" "$after"; check "$name shows its normal picture again after the pointer leaves" $?
done

# A press under the real pointer shows the pressed look until the button is released.
region="731 619 782 646"
xdotool mousemove --window "$window" 756 632
snap press-over
xdotool mousedown 1
snap press-down
xdotool mouseup 1
snap press-up
same() { python3 "$here/xwd_pixels.py" same "$work/$1.xwd" "$work/$2.xwd" $region; }
if same press-over press-down; then held=1; else held=0; fi
check "ZAQButton2 shows its pressed look while the button is held" $held
if same press-over press-up; then released=0; else released=1; fi
check "ZAQButton2 shows its over look again once released" $released

finish
