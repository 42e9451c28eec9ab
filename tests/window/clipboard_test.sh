#!/usr/bin/env bash
# The desktop clipboard of an entry in a real window on the X server named by DISPLAY (a virtual one:
# see scripts/with-xvfb.sh), shared with another program through xclip: text copied with Ctrl+C and
# selected (PRIMARY) is read by xclip, text xclip holds is pasted with Ctrl+V and the middle button,
# and a huge or binary clipboard is pasted bounded, without a crash. What the entry holds is read
# back by selecting it all and copying it.
set -euo pipefail
designer=$1
package=$2
source "$(dirname "$0")/window_checks.sh"

"$designer" place "$package" --form 220x60 \
  --class TEdit --name Entry --bounds 10,10,200,21 --set Text= \
  --out "$work/clipboard.dfm" >/dev/null
start_window try.log '^Form1$' "$designer" try "$package" "$work/clipboard.dfm" --screen=x11

settle() { sleep 0.3; }
alive() { kill -0 "$program_pid" 2>/dev/null && echo 0 || echo 1; }
is() { [ "$1" = "$2" ] && echo 0 || { echo "  got '${1:0:80}' (${#1} bytes), wanted '${2:0:80}'" >&2; echo 1; }; }
# What the entry holds now, through our own clipboard.
entry_text() { xdotool key ctrl+a ctrl+c; settle; xclip -o -selection clipboard; }
# Fills the clipboard from a file with xclip (which serves it until someone else takes it), then
# pastes it into the emptied entry.
paste_from() {  # file, xclip target
  xclip -selection clipboard -t "$2" -i "$1"
  settle
  xdotool key ctrl+a BackSpace ctrl+v
  settle
}

# Keys go to the window under the pointer (there is no window manager); a click focuses the entry.
xdotool mousemove --window "$window" 100 20 click 1
xdotool key ctrl+v
settle
check "pasting with nothing on the clipboard keeps the program" "$(alive)"

xdotool type --delay 20 "hello clipboard"
xdotool key ctrl+a ctrl+c
settle
check "Ctrl+C puts the selection on CLIPBOARD" "$(is "$(xclip -o -selection clipboard)" "hello clipboard")"
check "selecting offers it as PRIMARY" "$(is "$(xclip -o)" "hello clipboard")"
xdotool key End shift+ctrl+Left
settle
check "a selection by keys offers just it as PRIMARY" "$(is "$(xclip -o)" "clipboard")"

targets=$(xclip -o -selection clipboard -t TARGETS | sort | tr '\n' ' ')
check "TARGETS names the forms offered" "$(is "$targets" "STRING TARGETS TEXT TIMESTAMP UTF8_STRING ")"
check "TEXT is answered" "$(is "$(xclip -o -selection clipboard -t TEXT)" "hello clipboard")"
if xclip -o -selection clipboard -t image/png >/dev/null 2>&1; then refused=1; else refused=0; fi
check "a form not offered is refused" "$refused"

printf 'caf\xc3\xa9 \xed\x95\x9c' >"$work/utf8.txt"
paste_from "$work/utf8.txt" UTF8_STRING
check "Ctrl+V pastes UTF8_STRING from another program" "$(is "$(entry_text)" "$(cat "$work/utf8.txt")")"
latin1=$(xclip -o -selection clipboard -t STRING | od -An -tx1 | tr -d ' \n')
check "STRING is answered in Latin-1, '?' for what it lacks" "$(is "$latin1" "636166e9203f")"

printf 'caf\xe9' >"$work/latin1.txt"
paste_from "$work/latin1.txt" STRING
check "an owner offering only STRING is read as Latin-1" "$(is "$(entry_text)" "$(printf 'caf\xc3\xa9')")"

printf 'first line\nsecond' >"$work/lines.txt"
paste_from "$work/lines.txt" UTF8_STRING
check "a paste keeps its first line" "$(is "$(entry_text)" "first line")"

head -c 5000000 /dev/zero | tr '\0' 'x' >"$work/huge.txt"
paste_from "$work/huge.txt" UTF8_STRING
check "a 5 MB clipboard is pasted without a crash" "$(alive)"
huge=$(entry_text)
check "and the entry keeps 32767 characters of it" "$(is "${#huge}" 32767)"

head -c 300000 /dev/urandom >"$work/binary.bin"
paste_from "$work/binary.bin" UTF8_STRING
check "a binary clipboard is pasted without a crash" "$(alive)"
binary=$(entry_text)
valid=$(printf '%s' "$binary" | python3 -c 'import sys; t = sys.stdin.buffer.read().decode("utf-8"); print(0 if len(t) <= 32767 and not any(ord(c) < 32 for c in t) else 1)')
check "and the entry keeps valid UTF-8 without control characters, bounded" "$valid"

# Emptied first: selecting it all would take PRIMARY back.
xdotool key ctrl+a BackSpace
printf 'middle' | xclip -i
settle
xdotool mousemove --window "$window" 100 20 click 2
settle
check "the middle button pastes PRIMARY" "$(is "$(entry_text)" "middle")"

finish
