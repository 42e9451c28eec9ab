# Sourced by the tests under a headless sway (scripts/with-sway.sh): where the compositor shows a
# program's window, and a pointer for its seat.
# window_rect APP_ID: "x y width height" of the program's window in the desktop's pixels, once shown.
window_rect() {
  local rect=""
  for _ in $(seq 100); do
    rect=$(swaymsg -t get_tree | python3 -c "
import json, sys
def walk(node):
    if node.get('app_id') == sys.argv[1] and node.get('visible'):
        r, w = node['rect'], node['window_rect']
        print(r['x'] + w['x'], r['y'] + w['y'], w['width'], w['height'], node['name'])
    for child in node.get('nodes', []) + node.get('floating_nodes', []):
        walk(child)
walk(json.load(sys.stdin))" "$1")
    [ -n "$rect" ] && break
    sleep 0.1
  done
  echo "$rect"
}

# start_virtual_pointer TOOL: the seat has no pointer until a device exists: a virtual one stands in
# for a mouse (its process in pointer_pid); pointer_does moves it and turns its wheel.
start_virtual_pointer() {
  mkfifo "$work/pointer.fifo"
  "$1" "$work/pointer.fifo" >"$work/pointer.log" 2>&1 &
  pointer_pid=$!
  for _ in $(seq 100); do grep -q ready "$work/pointer.log" && break; sleep 0.05; done
  grep -q ready "$work/pointer.log" || { echo "FAIL: no virtual pointer"; cat "$work/pointer.log"; exit 1; }
}

# pointer_does COMMAND: "move DX DY" or "wheel NOTCHES", done once the device has sent it.
pointer_does() {
  local before
  before=$(grep -c "^done " "$work/pointer.log" || true)
  echo "$1" >"$work/pointer.fifo"
  for _ in $(seq 100); do
    [ "$(grep -c "^done " "$work/pointer.log" || true)" -gt "$before" ] && return 0
    sleep 0.02
  done
  echo "FAIL: the virtual pointer did not do '$1'"; cat "$work/pointer.log"; exit 1
}
