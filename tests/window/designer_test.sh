#!/usr/bin/env bash
# The visual designer in a real window on the X server named by DISPLAY (a virtual one: see
# scripts/with-xvfb.sh), driven with xdotool as a developer would: two picture buttons placed from
# the palette, one dragged by 40 pixels onto the other's centre line, the other sized by a handle,
# a caption typed in the object inspector, undo and redo, Ctrl+S, and the saved form compared with the text expected; then a button copied
# through the desktop clipboard into a text file (xclip), changed there and pasted back, and a bad
# text refused.
set -euo pipefail
designer=$1
package=$2
source "$(dirname "$0")/window_checks.sh"

printf "object Form1: TForm\n  Caption = 'Form1'\n  ClientHeight = 240\n  ClientWidth = 320\nend\n" >"$work/form.dfm"
start_window design.log '^zaqdesigner - form.dfm$' "$designer" design "$package" "$work/form.dfm" --screen=x11

settle() { sleep 0.4; }
is() { [ "$1" = "$2" ] && echo 0 || { echo "  got '$1', wanted '$2'" >&2; echo 1; }; }
title() { xdotool getwindowname "$window"; }
# The form's client area starts below the toolbar and the palette; the palette's ZAQ page holds
# the pointer's arrow, then TZAQButton.
surface_x=0 surface_y=96
at() { xdotool mousemove --window "$window" $((surface_x + $1)) $((surface_y + $2)); }
zaq_page() { xdotool mousemove --window "$window" 198 43 click 1; settle; }
zaq_button() { xdotool mousemove --window "$window" 48 74 click 1; settle; }
drag() {  # x0 y0 x1 y1 on the form, in steps as a hand moves
  at "$1" "$2"; xdotool mousedown 1
  for step in 1 2 3 4; do at $(($1 + ($3 - $1) * step / 4)) $(($2 + ($4 - $2) * step / 4)); sleep 0.05; done
  xdotool mouseup 1; settle
}

zaq_page
zaq_button
at 43 37; xdotool click 1; settle
check "a click places a button at its default size on the grid" "$(is "$(title)" "zaqdesigner - form.dfm *")"
zaq_button
drag 40 120 136 160
# ZAQButton1 at 40,40 (23 x 22); dragged by 40 its centre comes within reach of ZAQButton2's
# centre line at 88, which wins over the grid's 80.
drag 50 50 90 50
# ZAQButton2 selected, its bottom-right handle from 136,160 to the grid's 160,168.
at 80 140; xdotool click 1; settle
drag 136 160 163 171
# ZAQButton2's Caption in the object inspector, its row's value at the right of the window.
xdotool mousemove --window "$window" 1105 714 click 1; settle
xdotool key ctrl+a; xdotool type --delay 30 "Cancel"; xdotool key Return; settle
xdotool key ctrl+z ctrl+s; settle
check "Ctrl+Z takes the caption back" "$(is "$(grep -c "Caption = 'Cancel'" "$work/form.dfm")" 0)"
check "and keeps the sizing" "$(is "$(grep -c 'Width = 120' "$work/form.dfm")" 1)"
xdotool key ctrl+shift+z; settle
check "the form is changed again after its save" "$(is "$(title)" "zaqdesigner - form.dfm *")"
xdotool key ctrl+s; settle
check "Ctrl+S saves and clears the unsaved mark" "$(is "$(title)" "zaqdesigner - form.dfm")"
cat >"$work/expected.dfm" <<'FORM'
object Form1: TForm
  Caption = 'Form1'
  ClientHeight = 240
  ClientWidth = 320
  object ZAQButton1: TZAQButton
    Left = 77
    Top = 40
    Width = 23
    Height = 22
    Color = clBtnFace
    Author = 'Written by ZAQ'
  end
  object ZAQButton2: TZAQButton
    Left = 40
    Top = 120
    Width = 120
    Height = 48
    Color = clBtnFace
    Caption = 'Cancel'
    Author = 'Written by ZAQ'
  end
end
FORM
if diff "$work/expected.dfm" "$work/form.dfm" >&2; then saved=0; else saved=1; fi
check "the saved form holds the placements, the snapped drag, the sized button and its caption" "$saved"

# Copy ZAQButton1 into a text file, change it there, and paste it back.
at 85 50; xdotool click 1; settle
xdotool key ctrl+c; settle
xclip -o -selection clipboard >"$work/copied.txt"
check "Ctrl+C puts the button's form text on the clipboard" \
  "$(is "$(head -n 1 "$work/copied.txt")" "object ZAQButton1: TZAQButton")"
sed -e 's/Top = 40/Top = 200/' "$work/copied.txt" >"$work/edited.txt"
xclip -selection clipboard -i "$work/edited.txt"; settle
at 300 10; xdotool click 1
xdotool key ctrl+v; settle
xdotool key ctrl+s; settle
pasted=$(sed -n '/object ZAQButton3: TZAQButton/,/end/p' "$work/form.dfm" | tr -s ' \n' ' ')
check "the edited text pastes back as a new button, renamed and set off by the grid" \
  "$(is "$pasted" " object ZAQButton3: TZAQButton Left = 85 Top = 208 Width = 23 Height = 22 Color = clBtnFace Author = 'Written by ZAQ' end ")"

printf 'object Broken: TZAQButton\n  Left = left\nend\n' | xclip -selection clipboard -i; settle
xdotool key ctrl+v; settle
dialog=$(timeout 5 xdotool search --sync --name '^Error$' | head -n 1 || true)
check "a bad text on the clipboard is refused with a message" "$([ -n "$dialog" ] && echo 0 || echo 1)"
[ -n "$dialog" ] && { xdotool mousemove --window "$dialog" 10 10 key Return; settle; }
check "and nothing is pasted" "$(is "$(title)" "zaqdesigner - form.dfm")"

finish
