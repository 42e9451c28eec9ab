#!/usr/bin/env bash
# Pages and a scroll box in a real window on the X server named by DISPLAY (a virtual one: see
# scripts/with-xvfb.sh): a page control of three pages, each showing a panel of its own, and a
# scroll box whose child reaches below it, tried by the designer in a window and driven by a real
# click, real key presses and the real wheel through xdotool. A click on a tab shows its page;
# Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageUp/PageDown and Left on the focused tabs show the others; the
# wheel turned over the scroll box scrolls it, and back.
set -euo pipefail
designer=$1
package=$2
source "$(dirname "$0")/window_checks.sh"
snap_delay=0.4

page() {  # name, caption, panel left: a page whose panel stands somewhere of its own
  printf '    object %s: TTabSheet\n      Caption = %s\n' "$1" "'$2'"
  printf '      object Panel%s: TPanel\n        Left = %s\n        Top = 10\n        Width = 40\n' "$1" "$3"
  printf '        Height = 40\n        BevelOuter = bvLowered\n      end\n    end\n'
}
{
  printf 'object Form1: TForm\n  Left = 0\n  Top = 0\n  Caption = %s\n  ClientWidth = 320\n  ClientHeight = 120\n' "'Form1'"
  printf '  object PageControl1: TPageControl\n    Left = 10\n    Top = 10\n    Width = 180\n    Height = 100\n'
  printf '    ActivePage = A\n'
  page A First 10
  page B Second 60
  page C Third 110
  printf '  end\n  object ScrollBox1: TScrollBox\n    Left = 200\n    Top = 10\n    Width = 110\n    Height = 100\n'
  printf '    object Tall: TPanel\n      Left = 10\n      Top = 10\n      Width = 60\n      Height = 300\n'
  printf '      Caption = %s\n    end\n  end\nend\n' "'Tall'"
} >"$work/pages.dfm"
start_window try.log '^Form1$' "$designer" try "$package" "$work/pages.dfm" --screen=x11
pages="16 40 186 106"  # the page area, below the tabs

snap first
# The second tab stands right of the first ("First" is about 40 pixels wide with its padding).
xdotool mousemove --window "$window" 70 20 click 1
snap second
check "a click on the second tab shows its page" "$(differs first second "$pages")"
xdotool mousemove --window "$window" 100 115
xdotool key ctrl+Tab
snap third
check "Ctrl+Tab shows the third page" "$(differs second third "$pages")"
check "which is not the first" "$(differs first third "$pages")"
xdotool key ctrl+Tab
snap round
check "Ctrl+Tab goes round to the first" "$(same first round "$pages")"
xdotool key ctrl+shift+Tab
snap back
check "Ctrl+Shift+Tab goes back round to the third" "$(same third back "$pages")"
xdotool key ctrl+Prior
snap up
check "Ctrl+PageUp shows the second" "$(same second up "$pages")"
xdotool key ctrl+Next
snap down
check "Ctrl+PageDown shows the third" "$(same third down "$pages")"
xdotool key Left
snap left
check "Left on the focused tabs shows the second" "$(same second left "$pages")"

box="200 10 310 110"
xdotool mousemove --window "$window" 240 60
snap box_top
xdotool click 5
snap box_down
check "the wheel turned down over the scroll box scrolls it" "$(differs box_top box_down "$box")"
xdotool click 4
snap box_back
check "and turned up scrolls it back" "$(same box_top box_back "$box")"

finish
