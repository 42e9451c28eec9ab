#!/usr/bin/env bash
# Lists in a native Wayland window on a headless sway (see scripts/with-sway.sh), tried by the
# designer and driven by the seat's pointer and a virtual mouse's wheel: a notch scrolls a list box
# and one the other way scrolls it back, and a combo box near the form's bottom drops its list as
# an xdg popup reaching past the form, where a click chooses and a press outside the program closes
# it without a choice and Escape closes it; also under the window's own title bar (DECORATIONS own).
set -euo pipefail
designer=$1
package=$2
pointer_tool=$3
# own: under the window's own title bar, which the list's place takes in.
decorations=${4:-compositor}
bar=0
if [ "$decorations" = own ]; then
  export ZAQ_WAYLAND_DECORATIONS=own
  bar=28
fi
source "$(dirname "$0")/window_checks.sh"
source "$(dirname "$0")/sway_checks.sh"
pixels() { python3 "$here/ppm_pixels.py" "$@"; }
pointer_pid=""
keyboard_pid=""
trap 'kill $pointer_pid $keyboard_pid 2>/dev/null; cleanup' EXIT
start_virtual_pointer "$pointer_tool"
# A keyboard that stays, as in the window test.
wtype -s 600000 &
keyboard_pid=$!
cursor() { swaymsg seat - cursor "$@" >/dev/null; }
click() { cursor set "$1" "$2"; sleep 0.1; cursor press button1; cursor release button1; }
# The desktop's corner, where the cursor that the output shows covers none of the program's pixels.
shot() { sleep 0.2; cursor set 1 1; sleep 0.3; grim -t ppm "$work/$1.ppm"; }
same() { if pixels same "$work/$1.ppm" "$work/$2.ppm" $3; then echo 0; else echo 1; fi; }
differs() { if [ "$(same "$1" "$2" "$3")" = 0 ]; then echo 1; else echo 0; fi; }

# A list of 30 items beside a combo box near the form's bottom edge.
"$designer" try "$package" "$here/lists.dfm" >"$work/try.log" 2>&1 &
program_pid=$!
read -r X Y _ <<<"$(window_rect zaqdesigner)"
[ -n "${X:-}" ] || { echo "FAIL: no window of zaqdesigner try"; cat "$work/try.log"; exit 1; }
Y=$((Y + bar))  # the client area's top
rows="$((X + 12)) $((Y + 12)) $((X + 94)) $((Y + 108))"
combo="$((X + 122)) $((Y + 132)) $((X + 200)) $((Y + 149))"
below="$X $((Y + 165)) $((X + 240)) $((Y + 240))"  # the desktop just below the form

click $((X + 50)) $((Y + 40))
shot chosen
cursor set $((X + 50)) $((Y + 40))
pointer_does "wheel 1"
shot wheeled
check "a notch of the wheel towards the user scrolls the list" "$(differs chosen wheeled "$rows")"
cursor set $((X + 50)) $((Y + 40))
pointer_does "wheel -1"
shot back
check "a notch away scrolls it back" "$(same chosen back "$rows")"

shot closed
click $((X + 160)) $((Y + 140))
shot dropped
check "the combo box drops its list past the form's bottom" "$(differs closed dropped "$below")"
# The third row of the list: two rows of the item height and the list's border below the combo box.
click $((X + 160)) $((Y + 151 + 2 + 16 * 2 + 8))
shot picked
check "a click in the list closes it" "$(same closed picked "$below")"
check "and chooses an item" "$(differs closed picked "$combo")"
click $((X + 160)) $((Y + 140))
shot dropped_again
check "the list drops again" "$(differs closed dropped_again "$below")"
third="$((X + 185)) $((Y + 151 + 2 + 16 * 2 + 4)) $((X + 195)) $((Y + 151 + 2 + 16 * 2 + 12))"
check "just below the combo box, the item chosen highlighted in its third row" \
  "$(python3 -c "import sys; r,g,b=map(float,'$(pixels "$work/dropped_again.ppm" $third)'.split()); sys.exit(0 if abs(r-10)+abs(g-36)+abs(b-106) < 24 else 1)" && echo 0 || echo 1)"
click $((X + 600)) $((Y + 600))
shot outside
check "a press outside the program closes it" "$(same closed outside "$below")"
check "and leaves the choice" "$(same picked outside "$combo")"
# The popup's grab gives it the keyboard; its keys still reach the combo box.
click $((X + 160)) $((Y + 140))
shot dropped_for_keys
wtype -k Escape
shot escaped
check "the list drops once more" "$(differs closed dropped_for_keys "$below")"
check "and Escape closes it" "$(same closed escaped "$below")"
finish
