#!/usr/bin/env bash
# The demo in a native Wayland window at fractional scales, under a compositor of the test's own that
# offers wp_fractional_scale_v1 and wp_viewporter (fractional_compositor.c) on a private runtime
# folder: at the first preferred scale given (in 120ths) and after a change to the second, the
# committed buffer is the device size the headless screen draws at that scale, shown at the form's
# logical size, and its pixels equal the headless snapshot's.
set -euo pipefail
demo=$1
compositor=$2
IFS=, read -r -a scales <<<"$3"
source "$(dirname "$0")/window_checks.sh"
pixels() { python3 "$here/ppm_pixels.py" "$@"; }
png_size() { python3 -c "import sys; sys.path.insert(0, '$here'); from xwd_pixels import read_png; print(*read_png('$1')[:2])"; }
compositor_pid=""
trap '[ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null; cleanup' EXIT

runtime=$work/runtime
mkdir -m 700 "$runtime"
XDG_RUNTIME_DIR=$runtime "$compositor" wayland-zaq "$work/dump.ppm" "$3" >"$work/compositor.log" 2>&1 &
compositor_pid=$!
for _ in $(seq 100); do
  grep -q '^ready$' "$work/compositor.log" && break
  kill -0 "$compositor_pid" 2>/dev/null || break
  sleep 0.05
done
grep -q '^ready$' "$work/compositor.log" || { echo "FAIL: the compositor did not start"; cat "$work/compositor.log"; exit 1; }

"$demo" --screen=headless --snapshot="$work/headless-120.png" >/dev/null 2>&1
read -r logical_width logical_height <<<"$(png_size "$work/headless-120.png")"
# A plugin folder that does not exist leaves libdecor unused: the surface is the form's client area.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-zaq LIBDECOR_PLUGIN_DIR="$work/no-plugins" \
  "$demo" --screen=wayland >"$work/demo.log" 2>&1 &
program_pid=$!

# wait_for_commit WIDTH HEIGHT: the compositor's record of the last commit once one had that buffer size.
wait_for_commit() {
  for _ in $(seq 200); do
    grep -q "^commit buffer $1x$2 " "$work/compositor.log" && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep '^commit ' "$work/compositor.log" | tail -n 1
}

# settled_dump: the last committed buffer, dumped once two dumps in a row agree.
settled_dump() {
  local previous=""
  for _ in $(seq 20); do
    rm -f "$work/dump.ppm"
    kill -USR1 "$compositor_pid"
    for _ in $(seq 100); do [ -f "$work/dump.ppm" ] && break; sleep 0.02; done
    [ -n "$previous" ] && cmp -s "$work/dump.ppm" "$previous" && return
    previous=$work/dump-previous.ppm
    cp "$work/dump.ppm" "$previous"
    sleep 0.2
  done
}

for index in "${!scales[@]}"; do
  scale120=${scales[$index]}
  scale=$(awk "BEGIN { print $scale120 / 120 }")
  if [ "$index" -gt 0 ]; then
    kill -USR2 "$compositor_pid"
    when="after the change to $scale"
  else
    when="at $scale"
  fi
  "$demo" --screen=headless --scale="$scale" --snapshot="$work/headless-$scale120.png" >/dev/null 2>&1
  read -r device_width device_height <<<"$(png_size "$work/headless-$scale120.png")"
  read -r _ _ buffer _ buffer_scale _ destination <<<"$(wait_for_commit "$device_width" "$device_height")"
  [ "$buffer" = "${device_width}x$device_height" ] && r=0 || r=1
  check "$when the buffer is the headless snapshot's ${device_width}x$device_height (got ${buffer:-no commit})" $r
  if [ "${destination:-none}" = none ]; then
    shown="$((${buffer%x*} / ${buffer_scale:-1}))x$((${buffer#*x} / ${buffer_scale:-1}))"
  else
    shown=$destination
  fi
  [ "$shown" = "${logical_width}x$logical_height" ] && r=0 || r=1
  check "$when the surface is the form's ${logical_width}x$logical_height (buffer scale ${buffer_scale:-?}, viewport ${destination:-?})" $r
  settled_dump
  pixels compare "$work/dump.ppm" "$work/headless-$scale120.png" && r=0 || r=1
  check "$when the buffer holds the headless snapshot's pixels, pixel for pixel" $r
done

kill -0 "$program_pid" 2>/dev/null && r=0 || r=1
check "the demo still runs" $r
grep -v '^commit \|^ready$' "$work/compositor.log" && r=1 || r=0
check "the compositor reported no error" $r
finish
