#!/usr/bin/env bash
# Lists in a real window on the X server named by DISPLAY (a virtual one: see scripts/with-xvfb.sh),
# tried by the designer and driven by real pointer, wheel and key events through xdotool: the wheel
# and the keys scroll a list box and come back to where they were, and a combo box near the form's
# bottom drops its list as a window of its own reaching past the form, where a click chooses.
set -euo pipefail
designer=$1
package=$2
source "$(dirname "$0")/window_checks.sh"
snap_delay=0.4

# A list of 30 items beside a combo box near the form's bottom edge.
start_window try.log '^Lists$' "$designer" try "$package" "$here/lists.dfm" --screen=x11
rows="12 12 94 108"
combo="122 132 200 149"
# The whole screen, for what stands outside the form's window.
snap_root() { sleep "$snap_delay"; settled_xwd "$work/$1.xwd" -root; }
eval "$(xdotool getwindowgeometry --shell "$window")"
below="$X $((Y + 165)) $((X + 240)) $((Y + 240))"  # the screen just below the form

xdotool mousemove --window "$window" 50 40 click 1
snap chosen
xdotool click 5
snap wheeled
check "a notch of the wheel towards the user scrolls the list" "$(differs chosen wheeled "$rows")"
xdotool click 4
snap back
check "a notch away scrolls it back" "$(same chosen back "$rows")"
xdotool key End
snap end
check "End goes to the last item" "$(differs chosen end "$rows")"
xdotool key Home key Down key Up
snap home
xdotool key Down key Up
snap home2
check "Home comes back to the top" "$(differs end home "$rows")"
check "and the keys move the choice there and back" "$(same home home2 "$rows")"

snap_root closed
xdotool mousemove --window "$window" 160 140 click 1
snap_root dropped
check "the combo box drops its list past the form's bottom" "$(differs closed dropped "$below")"
# The third row of the list: two rows of the item height and the list's border below the combo box.
xdotool mousemove --window "$window" 160 $((151 + 2 + 16 * 2 + 8)) click 1
snap_root picked
check "a click in the list closes it" "$(same closed picked "$below")"
snap picked_form
# A press outside every window of the program closes the list too, and chooses nothing.
xdotool mousemove --window "$window" 160 140 click 1
snap_root dropped_again
check "the list drops again" "$(differs closed dropped_again "$below")"
xdotool mousemove $((X + 600)) $((Y + 600)) click 1
snap_root outside
check "a press outside the program closes it" "$(same closed outside "$below")"
snap outside_form
check "and leaves the choice" "$(same picked_form outside_form "$combo")"
# Dropped again and left with Escape, it keeps the choice.
xdotool mousemove --window "$window" 160 140 click 1 key Escape
snap escaped
check "the combo box keeps the item chosen" "$(same picked_form escaped "$combo")"
check "which is not the empty choice it started with" "$(differs chosen picked_form "$combo")"

finish
