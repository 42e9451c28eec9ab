#!/usr/bin/env bash
# The desktop clipboard of an entry in a native Wayland window on a headless sway (see
# scripts/with-sway.sh), shared with other programs through wl-copy and wl-paste: text copied with
# Ctrl+C and selected (the primary selection) is read by wl-paste, text wl-copy holds is pasted with
# Ctrl+V and the middle button, a huge clipboard is pasted bounded, without a crash, and an owner
# that never answers costs the paste its bound and pastes nothing. What the entry holds is read
# back by selecting it all and copying it.
set -euo pipefail
designer=$1
package=$2
pointer_tool=$3
silent_owner=$4
source "$(dirname "$0")/window_checks.sh"
source "$(dirname "$0")/sway_checks.sh"
pointer_pid=""
keyboard_pid=""
silent_pid=""
trap 'kill $pointer_pid $keyboard_pid $silent_pid 2>/dev/null; cleanup' EXIT
start_virtual_pointer "$pointer_tool"
# A keyboard that stays, as in the window test, rather than each key's own coming and going.
wtype -s 600000 &
keyboard_pid=$!

"$designer" place "$package" --form 220x60 \
  --class TEdit --name Entry --bounds 10,10,200,21 --set Text= \
  --out "$work/clipboard.dfm" >/dev/null
"$designer" try "$package" "$work/clipboard.dfm" >"$work/try.log" 2>&1 &
program_pid=$!
read -r X Y _ <<<"$(window_rect zaqdesigner)"
[ -n "${X:-}" ] || { echo "FAIL: no window of zaqdesigner try"; cat "$work/try.log"; exit 1; }

settle() { sleep 0.3; }
cursor() { swaymsg seat - cursor "$@" >/dev/null; }
ctrl() { wtype -M ctrl "$1" -m ctrl; }
alive() { kill -0 "$program_pid" 2>/dev/null && echo 0 || echo 1; }
is() { [ "$1" = "$2" ] && echo 0 || { echo "  got '${1:0:80}' (${#1} bytes), wanted '${2:0:80}'" >&2; echo 1; }; }
entry_text() { ctrl a; ctrl c; settle; timeout 5 wl-paste -n; }
paste_from() {  # file: wl-copy serves it, then it is pasted into the emptied entry
  wl-copy <"$1"
  settle
  ctrl a; wtype -k BackSpace; ctrl v
  settle
}

cursor set $((X + 100)) $((Y + 20))
cursor press button1
cursor release button1
ctrl v
settle
check "pasting with nothing on the clipboard keeps the program" "$(alive)"

wtype "hello clipboard"
ctrl a; ctrl c
settle
check "Ctrl+C puts the selection on the clipboard" "$(is "$(wl-paste -n)" "hello clipboard")"
check "selecting offers it as the primary selection" "$(is "$(wl-paste -n --primary)" "hello clipboard")"
types=$(wl-paste -l | sort | tr '\n' ' ')
check "the clipboard is offered as UTF-8 text" "$(is "$types" "UTF8_STRING text/plain text/plain;charset=utf-8 ")"

printf 'caf\xc3\xa9 \xed\x95\x9c' >"$work/utf8.txt"
paste_from "$work/utf8.txt"
check "Ctrl+V pastes another program's text" "$(is "$(entry_text)" "$(cat "$work/utf8.txt")")"

head -c 5000000 /dev/zero | tr '\0' 'x' >"$work/huge.txt"
paste_from "$work/huge.txt"
check "a 5 MB clipboard is pasted without a crash" "$(alive)"
huge=$(entry_text)
check "and the entry keeps 32767 characters of it" "$(is "${#huge}" 32767)"

# Emptied first, and settled: selecting it all takes the primary selection back.
ctrl a; wtype -k BackSpace
settle
printf 'middle' | wl-copy --primary
settle
cursor press button2
cursor release button2
settle
check "the middle button pastes the primary selection" "$(is "$(entry_text)" "middle")"

ctrl a; wtype -k BackSpace
"$silent_owner" >"$work/silent.log" 2>&1 &
silent_pid=$!
for _ in $(seq 100); do grep -q ready "$work/silent.log" && break; sleep 0.05; done
ctrl v
wtype "after"
sleep 1.5
check "a paste from an owner that never answers gives up and pastes nothing" "$(is "$(entry_text)" "after")"
finish
