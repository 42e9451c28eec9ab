#!/usr/bin/env bash
# The demo on a headless weston at the output scale given, a compositor that offers no server-side
# decorations (see scripts/with-weston.sh), its window decorated as DECORATIONS says above a client
# area that equals the headless snapshot pixel for pixel:
#   own       (no libdecor plugin) its own title bar, on the active caption's colour with the caption
#             at its left and the close button's cross at its right, at the output's scale;
#   libdecor  libdecor's, drawn by its plugin: a bar of neither the desktop's colour nor our own.
set -euo pipefail
demo=$1
scale=$2
decorations=$3
source "$(dirname "$0")/window_checks.sh"
shots() { python3 "$here/png_window.py" "$@"; }
pixels() { python3 "$here/ppm_pixels.py" "$@"; }
near() {  # colour string, "r g b": within 8 in every channel
  python3 -c "import sys; a=list(map(float,'$1'.split())); b=list(map(float,'$2'.split())); sys.exit(0 if max(abs(x-y) for x,y in zip(a,b))<=8 else 1)"
}
bar=$((28 * scale))
d() { echo $(($1 * scale)); }

"$demo" --screen=headless --scale="$scale" --snapshot="$work/headless.png" >"$work/headless.log" 2>&1
"$demo" --ready-fd=3 3>"$work/ready" >"$work/demo.log" 2>&1 &
program_pid=$!
for _ in $(seq 100); do grep -q ready "$work/ready" && break; sleep 0.05; done
# weston places a new window where it likes: the shot is searched for the client area, once the
# first frame is in and the compositor has drawn it.
found=""
for _ in 1 2 3; do
  sleep 0.5
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && weston-screenshooter >/dev/null 2>&1) || true
  shot=$(ls "$work"/wayland-screenshot-*.png 2>/dev/null | head -n 1)
  [ -n "$shot" ] && found=$(shots locate "$shot" "$work/headless.png" "$work/shot.ppm" 2>/dev/null) && break
done
[ -n "$found" ]; check "the client area shows what the headless screen shows at scale $scale, pixel for pixel" $?
[ -n "$found" ] || { cat "$work/demo.log"; finish; exit 1; }
read -r x y <<<"$found"
[ "$y" -ge "$bar" ]; check "there is room for the bar above the client area (at $x,$y)" $?
top=$((y - bar))
if [ "$decorations" = libdecor ]; then
  above=$(pixels "$work/shot.ppm" $((x + $(d 400))) $((y - $(d 20))) $((x + $(d 900))) $((y - $(d 4))))
  ! near "$above" "0 0 0" && ! near "$above" "10 36 106"
  check "libdecor's plugin draws a bar above the client area, not the window's own ($above)" $?
  finish
  exit
fi
near "$(pixels "$work/shot.ppm" $((x + $(d 400))) "$top" $((x + $(d 900))) "$y")" "10 36 106"
check "above it, between caption and close button, the bar is the active caption's colour" $?
! near "$(pixels "$work/shot.ppm" $((x + $(d 8))) $((top + $(d 8))) $((x + $(d 200))) $((top + $(d 20))))" "10 36 106"
check "the caption is written at the bar's left" $?
! near "$(pixels "$work/shot.ppm" $((x + $(d 981))) $((top + $(d 9))) $((x + $(d 991))) $((top + $(d 19))))" "10 36 106"
check "the close button's cross is drawn at its right" $?
near "$(pixels "$work/shot.ppm" $((x + $(d 972))) "$top" $((x + $(d 1000))) $((top + $(d 4))))" "10 36 106"
check "and the close button is not lit with no pointer over it" $?
finish
