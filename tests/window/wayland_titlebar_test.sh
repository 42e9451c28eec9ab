#!/usr/bin/env bash
# The demo's window with its own title bar on a headless sway at the output scale given, as on a
# desktop that draws no decorations (ZAQ_WAYLAND_DECORATIONS=own stands in for one): the bar
# above a client area that still equals the headless snapshot pixel for pixel, the caption on it,
# its close button lit under the pointer, a drag on it moving the window, and a click on the close
# button ending the program with status 0.
set -euo pipefail
demo=$1
scale=$2
pointer_tool=$3
source "$(dirname "$0")/window_checks.sh"
source "$(dirname "$0")/sway_checks.sh"
pixels() { python3 "$here/ppm_pixels.py" "$@"; }
pointer_pid=""
trap 'kill $pointer_pid 2>/dev/null; cleanup' EXIT
start_virtual_pointer "$pointer_tool"
bar=28
cursor() { swaymsg seat - cursor "$@" >/dev/null; }
shot() {  # NAME X Y WIDTH HEIGHT: desktop pixels at the output's scale
  sleep 0.5
  grim -t ppm -g "$2,$3 ${4}x$5" "$work/$1.ppm"
}
near() {  # colour string, "r g b": within 8 in every channel
  python3 -c "import sys; a=list(map(float,'$1'.split())); b=list(map(float,'$2'.split())); sys.exit(0 if max(abs(x-y) for x,y in zip(a,b))<=8 else 1)"
}
d() { echo $(($1 * scale)); }

"$demo" --screen=headless --scale="$scale" --snapshot="$work/headless.png" >"$work/headless.log" 2>&1
ZAQ_WAYLAND_DECORATIONS=own "$demo" >"$work/demo.log" 2>&1 &
program_pid=$!
read -r wx wy ww wh name <<<"$(window_rect ZAQButtonDemo)"
[ -n "${wx:-}" ] || { echo "FAIL: no window of the demo"; cat "$work/demo.log"; exit 1; }
[ "$ww" = 1000 ] && [ "$wh" = $((736 + bar)) ]; check "the window is the client area and a $bar pixel bar: 1000 x $((736 + bar)) (got $ww x $wh)" $?

cursor set $((wx - 20)) $((wy - 20))
shot client "$wx" $((wy + bar)) 1000 736
pixels compare "$work/client.ppm" "$work/headless.png" && r=0 || r=1
check "below the bar the window shows what the headless screen shows at scale $scale, pixel for pixel" $r
shot bar "$wx" "$wy" 1000 "$bar"
# The light scheme's active caption and caption text.
near "$(pixels "$work/bar.ppm" $(d 400) 0 $(d 900) $(d $bar))" "10 36 106"
check "the bar between caption and close button is the active caption's colour" $?
! near "$(pixels "$work/bar.ppm" $(d 8) $(d 8) $(d 200) $(d 20))" "10 36 106"
check "the caption is written at the bar's left" $?
close_region="$(d 976) $(d 4) $(d 996) $(d 24)"
resting=$(pixels "$work/bar.ppm" $close_region)

cursor set $((wx + 986)) $((wy + 14))
shot lit "$wx" "$wy" 1000 "$bar"
lit=$(pixels "$work/lit.ppm" $close_region)
python3 -c "import sys; r,g,b=map(float,'$lit'.split()); sys.exit(0 if r > 150 and g < 100 else 1)"
check "the close button lights red under the pointer ($resting -> $lit)" $?

cursor set $((wx + 300)) $((wy + 14))
cursor press button1
# The compositor moves the window as the pointer moves once the program asked for the move: by
# the device's own motion, which the seat's cursor commands are not.
sleep 0.3
pointer_does "move 100 50"
cursor release button1
sleep 0.3
read -r mx my _ <<<"$(window_rect ZAQButtonDemo)"
[ "$mx" = $((wx + 100)) ] && [ "$my" = $((wy + 50)) ]
check "dragging the bar by (100, 50) moves the window from $wx,$wy to $((wx + 100)),$((wy + 50)) (got $mx,$my)" $?

cursor set $((mx + 986)) $((my + 14))
sleep 0.2
cursor press button1
cursor release button1
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || status=124
[ "$status" = 0 ] && { wait "$program_pid" && status=0 || status=$?; }
program_pid=""
check "a click on the close button ends the demo with status 0 (got $status)" "$status"
finish
