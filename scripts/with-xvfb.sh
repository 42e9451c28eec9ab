#!/usr/bin/env bash
# Runs a command with DISPLAY set to a virtual X server of its own (no window manager) on a display
# number the server picks itself, so that several may start at once; stops the server afterwards.
set -euo pipefail
ready=$(mktemp)
xvfb=""
# The server may have ended already: a test may end it on purpose.
trap '[ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null || true; }; rm -f "$ready"' EXIT
# Two servers starting at once may pick the same number, and the later one gives up: it is started
# again. As in a desktop session, the server does not reset itself each time its last client leaves
# (a reset runs the keymap compiler and takes the server some 15 ms). ZAQ_XVFB_SCREEN names another
# size for windows larger than 1400 x 1000.
for _ in 1 2 3 4 5; do
  : >"$ready"
  Xvfb -displayfd 3 -screen 0 "${ZAQ_XVFB_SCREEN:-1400x1000x24}" -nolisten tcp -noreset 3>"$ready" >/dev/null 2>&1 &
  xvfb=$!
  # The server writes its display number once it takes connections.
  for _ in $(seq 200); do
    { [ -s "$ready" ] || ! kill -0 "$xvfb" 2>/dev/null; } && break
    sleep 0.05
  done
  [ -s "$ready" ] && break
  kill "$xvfb" 2>/dev/null || true
  xvfb=""
done
[ -s "$ready" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$ready")"
# For tests that end the server under a running program.
export ZAQ_XVFB_PID=$xvfb
# A display of its own has no desktop settings: the caller's scale is not its scale. Nor is the
# caller's Wayland session its session: programs that choose their screen find this X server.
unset GDK_SCALE WAYLAND_DISPLAY
"$@"
