#!/usr/bin/env bash
# Runs a command inside a private desktop session's buses, as a screen reader finds them: a session
# bus of its own, the accessibility bus that at-spi2-core's launcher starts on it, and accessibility
# switched on there (org.a11y.Status IsEnabled), as Orca does. Stops them all afterwards.
set -euo pipefail
work=$(mktemp -d)
session_pid=""
launcher_pid=""
cleanup() {
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
  [ -n "$session_pid" ] && kill "$session_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 3>"$work/address" 4>"$work/pid"
session_pid=$(head -n 1 "$work/pid")
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/address")
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE GTK_A11Y

# Asking for the accessibility bus's address starts at-spi-bus-launcher, which starts that bus.
dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
launcher_pid=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus | awk '{print $2}')
# ZAQ_ACCESSIBILITY=off switches it off instead, as on a desktop where no screen reader has started
# yet (the launcher's own default depends on the desktop's settings).
enabled=true
[ "${ZAQ_ACCESSIBILITY:-on}" = off ] && enabled=false
dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:$enabled >/dev/null
"$@"
