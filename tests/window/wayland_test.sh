#!/usr/bin/env bash
# The demo in a native Wayland window on a headless sway (see scripts/with-sway.sh) at the output
# scale given: chosen by WAYLAND_DISPLAY alone, titled and sized as the form asks, its pixels equal
# to the headless snapshot at that scale, hover and press under the seat's pointer changing the
# buttons, the idle window not waking, Tab and Space from a virtual keyboard reaching focusable buttons, and the compositor's
# close ending the program; at scale 1, the output's scale changed under the window redrawing it at
# the new one, and the compositor ending under the demo ending it with status 1.
set -euo pipefail
demo=$1
scale=$2
pointer_tool=$3
designer=$4
package=$5
source "$(dirname "$0")/window_checks.sh"
source "$(dirname "$0")/sway_checks.sh"
title="ZAQButton Demo for C++Builder/Delphi"
pixels() { python3 "$here/ppm_pixels.py" "$@"; }
pointer_pid=""
keyboard_pid=""
trap 'kill $pointer_pid $keyboard_pid 2>/dev/null; cleanup' EXIT

start_virtual_pointer "$pointer_tool"
# Nor a keyboard: a virtual one that only waits keeps it there, as a plugged-in keyboard would,
# rather than each key's own appearing and going with it.
wtype -s 600000 &
keyboard_pid=$!

snap_delay=0.5
shot() {  # NAME: the window's pixels at the output's scale
  sleep "$snap_delay"
  grim -t ppm -g "$wx,$wy ${ww}x${wh}" "$work/$1.ppm"
}
cursor() { swaymsg seat - cursor "$@" >/dev/null; }
# The pointer rests off the window, where the compositor draws no cursor over it.
# A form rectangle "left top right bottom" in the screenshot's device pixels.
device() { echo $(($1 * scale)) $(($2 * scale)) $(($3 * scale)) $(($4 * scale)); }
differs() {  # two colour strings differ by more than 8 in some channel
  python3 -c "import sys; a=list(map(float,'$1'.split())); b=list(map(float,'$2'.split())); sys.exit(0 if max(abs(x-y) for x,y in zip(a,b))>8 else 1)"
}

"$demo" --screen=headless --scale="$scale" --snapshot="$work/headless.png" >"$work/headless.log" 2>&1
"$demo" >"$work/demo.log" 2>&1 &
program_pid=$!
read -r wx wy ww wh name <<<"$(window_rect ZAQButtonDemo)"
[ -n "${wx:-}" ] || { echo "FAIL: no window of the demo"; cat "$work/demo.log"; exit 1; }
[ "$name" = "$title" ]; check "the window is titled '$title'" $?
[ "$ww" = 1000 ] && [ "$wh" = 736 ]; check "the window is 1000 x 736 on the desktop (got $ww x $wh)" $?

cursor set $((wx - 20)) $((wy - 20))
shot rest
size=$(pixels size "$work/rest.ppm")
[ "$size" = "$((1000 * scale)) $((736 * scale))" ]; check "the output shows the window at $((1000 * scale)) x $((736 * scale)) pixels (got $size)" $?
pixels compare "$work/rest.ppm" "$work/headless.png" && r=0 || r=1
check "the window shows what the headless screen shows at scale $scale, pixel for pixel" $r

# With nothing happening, none of the demo's threads wakes (the kernel's context-switch counts).
switches() { cat /proc/"$program_pid"/task/*/status | awk '/_ctxt_switches:/ { n += $2 } END { print n }'; }
before=$(switches)
sleep 3
after=$(switches)
[ "$after" = "$before" ]; check "the idle window does not wake over 3 s ($((after - before)) context switches)" $?

for button in "ZAQButton2 728 616 57 33" "ZAQButton7 872 616 57 33"; do
  read -r button_name left top w h <<<"$button"
  region=$(device $((left + 3)) $((top + 3)) $((left + w - 3)) $((top + h - 3)))
  before=$(pixels "$work/rest.ppm" $region)
  cursor set $((wx + left + w / 2)) $((wy + top + h / 2))
  shot "$button_name-over"
  over=$(pixels "$work/$button_name-over.ppm" $region)
  differs "$before" "$over"; check "$button_name shows its over picture under the pointer ($before -> $over)" $?
  cursor set $((wx - 20)) $((wy - 20))
  shot "$button_name-left"
  after=$(pixels "$work/$button_name-left.ppm" $region)
  ! differs "$before" "$after"; check "$button_name shows its normal picture again after the pointer leaves" $?
done

region=$(device 731 619 782 646)
cursor set $((wx + 756)) $((wy + 632))
shot press-over
cursor press button1
shot press-down
cursor release button1
shot press-up
if pixels same "$work/press-over.ppm" "$work/press-down.ppm" $region; then held=1; else held=0; fi
check "ZAQButton2 shows its pressed look while the button is held" $held
if pixels same "$work/press-over.ppm" "$work/press-up.ppm" $region; then released=0; else released=1; fi
check "ZAQButton2 shows its over look again once released" $released

swaymsg '[app_id=ZAQButtonDemo] kill' >/dev/null
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || status=1
[ "$status" = 0 ] && wait "$program_pid"; status=$?
program_pid=""
check "the compositor's close ends the demo with status 0 (got $status)" "$status"

# Keys: two buttons that take the focus, in a window the compositor gives the keyboard to.
"$designer" place "$package" --form 200x80 \
  --class TZAQButton --name First --bounds 10,20,80,36 --set Caption=One --set TabStop=True \
  --class TZAQButton --name Second --bounds 110,20,80,36 --set Caption=Two --set TabStop=True \
  --out "$work/keys.dfm" >/dev/null
"$designer" try "$package" "$work/keys.dfm" >"$work/try.log" 2>&1 &
program_pid=$!
read -r wx wy ww wh name <<<"$(window_rect zaqdesigner)"
[ -n "${wx:-}" ] || { echo "FAIL: no window of zaqdesigner try"; cat "$work/try.log"; exit 1; }
first=$(device 10 20 90 56)
second=$(device 110 20 190 56)
key_same() { if pixels same "$work/$1.ppm" "$work/$2.ppm" $3; then echo 0; else echo 1; fi; }
key_differs() { if [ "$(key_same "$1" "$2" "$3")" = 0 ]; then echo 1; else echo 0; fi; }
shot keys-rest
wtype -k Tab
shot keys-first
check "Tab focuses the first button" "$(key_differs keys-rest keys-first "$first")"
wtype -k Tab
shot keys-second
check "Tab moves the focus onto the second button" "$(key_differs keys-rest keys-second "$second")"
check "and off the first" "$(key_same keys-rest keys-second "$first")"
# A virtual keyboard lets its keys go when it ends: this one holds Space for a while.
wtype -P space -s 1500 -p space &
held_pid=$!
shot keys-held
check "Space held shows the focused button pressed" "$(key_differs keys-second keys-held "$second")"
wait "$held_pid"
shot keys-released
check "its release shows it focused again" "$(key_same keys-second keys-released "$second")"
kill "$program_pid" 2>/dev/null || true
wait "$program_pid" 2>/dev/null || true
program_pid=""

if [ "$scale" = 1 ]; then
  # The output's scale changed under the window: it is drawn again at the new one, as the headless
  # screen draws it at that scale.
  "$demo" --screen=headless --scale=2 --snapshot="$work/headless-2.png" >"$work/headless.log" 2>&1
  "$demo" >"$work/rescaled.log" 2>&1 &
  program_pid=$!
  window_rect ZAQButtonDemo >/dev/null
  swaymsg output HEADLESS-1 scale 2 >/dev/null
  sleep 0.3
  # Kept where it was, the window would reach past the output's new, smaller extent.
  swaymsg '[app_id=ZAQButtonDemo] move position center' >/dev/null
  read -r wx wy ww wh name <<<"$(window_rect ZAQButtonDemo)"
  shot rescaled
  pixels compare "$work/rescaled.ppm" "$work/headless-2.png" && r=0 || r=1
  check "moved to scale 2, the window shows what the headless screen shows at 2 ($ww x $wh on the desktop)" $r
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true

  "$demo" >"$work/lost.log" 2>&1 &
  program_pid=$!
  window_rect ZAQButtonDemo >/dev/null
  kill "$ZAQ_SWAY_PID"
  status=0
  timeout 10 tail --pid="$program_pid" -f /dev/null || status=124
  [ "$status" = 0 ] && { wait "$program_pid" && status=0 || status=$?; }
  program_pid=""
  [ "$status" = 1 ]; check "the compositor ending under the demo ends it with status 1 (got $status)" $?
  grep -q "The connection to the display was lost: the Wayland compositor" "$work/lost.log"
  check "and says the connection was lost ($(tr '\n' ' ' <"$work/lost.log"))" $?
fi

finish
