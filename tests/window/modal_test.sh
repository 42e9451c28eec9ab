#!/usr/bin/env bash
# A modal message box in a real window on the X server named by DISPLAY (a virtual one: see
# scripts/with-xvfb.sh), driven by real pointer and key events through xdotool: the main window's
# button opens the box, which is a window of its own, transient for the main one and typed a dialog;
# a click on the main window meanwhile is ignored; Escape (No, for a Yes/No box) closes it, and the
# program goes on. On the x11 screen (the default) or the one named second.
set -euo pipefail
probe=$1
screen=${2:-x11}
source "$(dirname "$0")/window_checks.sh"

start_window probe.log '^Modal probe$' "$probe" --screen="$screen"
opened() { grep -c '^opened$' "$work/probe.log" || true; }

xdotool mousemove --window "$window" 40 22 click 1
box=$(timeout 20 xdotool search --sync --name '^Confirm$' | head -n 1)
[ -n "$box" ] || { echo "FAIL: no message box"; cat "$work/probe.log"; exit 1; }
check "the button opened the box" "$([ "$(opened)" = 1 ] && echo 0 || echo 1)"
owner=$(xprop -id "$box" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true)
check "the box is transient for the main window" "$([ -n "$owner" ] && [ $((owner)) = "$window" ] && echo 0 || echo 1)"
# SDL names no window type of a dialog.
if [ "$screen" = x11 ]; then
  check "the box is typed a dialog" \
    "$(xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG && echo 0 || echo 1)"
fi

# The main window's button again, while the box is up: nothing happens.
xdotool mousemove --window "$window" 40 22 click 1
sleep 0.3
check "a click on the main window is ignored while the box is up" "$([ "$(opened)" = 1 ] && echo 0 || echo 1)"

# Keys go to the window under the pointer (there is no window manager).
xdotool mousemove --window "$box" 5 5
sleep 0.2
xdotool key Escape
gone=1
for _ in $(seq 50); do
  if ! xdotool search --name '^Confirm$' >/dev/null 2>&1; then gone=0; break; fi
  sleep 0.1
done
check "Escape closes the box" "$gone"
sleep 0.2
check "and answers No" "$(grep -q '^answer 7$' "$work/probe.log" && echo 0 || echo 1)"
check "the program goes on" "$(kill -0 "$program_pid" 2>/dev/null && echo 0 || echo 1)"

finish
