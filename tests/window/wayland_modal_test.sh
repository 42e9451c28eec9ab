#!/usr/bin/env bash
# A modal message box in a native Wayland window on a headless sway (see scripts/with-sway.sh): the
# main window's button opens the box, a window of its own that is the main one's child, so that it
# stays shown when its owner is made full-screen (the compositor hides other windows under a
# full-screen one); Escape answers No and the program goes on.
set -euo pipefail
probe=$1
pointer_tool=$2
source "$(dirname "$0")/window_checks.sh"
source "$(dirname "$0")/sway_checks.sh"
pointer_pid=""
keyboard_pid=""
trap 'kill $pointer_pid $keyboard_pid 2>/dev/null; cleanup' EXIT
start_virtual_pointer "$pointer_tool"
wtype -s 600000 &
keyboard_pid=$!
# shown TITLE: "True" or "False" as the compositor shows the window of that title, empty if none.
shown() {
  swaymsg -t get_tree | python3 -c "
import json, sys
def walk(node):
    if node.get('name') == sys.argv[1] and node.get('app_id'):
        print(node['visible'])
    for child in node.get('nodes', []) + node.get('floating_nodes', []):
        walk(child)
walk(json.load(sys.stdin))" "$1"
}

"$probe" >"$work/probe.log" 2>&1 &
program_pid=$!
read -r X Y _ <<<"$(window_rect modal_probe)"
[ -n "${X:-}" ] || { echo "FAIL: no window of the probe"; cat "$work/probe.log"; exit 1; }
swaymsg seat - cursor set $((X + 40)) $((Y + 22)) >/dev/null
sleep 0.2
swaymsg seat - cursor press button1 >/dev/null
swaymsg seat - cursor release button1 >/dev/null
for _ in $(seq 50); do [ -n "$(shown Confirm)" ] && break; sleep 0.1; done
check "the button opened the box" "$(grep -q '^opened$' "$work/probe.log" && [ -n "$(shown Confirm)" ] && echo 0 || echo 1)"

swaymsg '[title="^Modal probe$"] fullscreen enable' >/dev/null
sleep 0.3
check "the box stays shown over its owner made full-screen: it is the owner's child" \
  "$([ "$(shown Confirm)" = True ] && echo 0 || echo 1)"

# Made full-screen, the owner took the keyboard: it goes back to the box.
swaymsg '[title="^Confirm$"] focus' >/dev/null
sleep 0.2
wtype -k Escape
for _ in $(seq 50); do grep -q '^answer' "$work/probe.log" && break; sleep 0.1; done
check "Escape answers No and closes the box" \
  "$(grep -q '^answer 7$' "$work/probe.log" && [ -z "$(shown Confirm)" ] && echo 0 || echo 1)"
finish
