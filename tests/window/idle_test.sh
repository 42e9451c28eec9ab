#!/usr/bin/env bash
# The demo idle in a real window on the X server named by DISPLAY (see scripts/with-xvfb.sh), also
# while a screen reader is served or its switch-on is listened for (scripts/with-accessibility-bus.sh):
# with nothing happening, none of its threads wakes at all. Counted from the kernel's context-switch
# counts of every thread; 3 s are enough, since a loop that looked every 50 ms would switch 60 times.
set -euo pipefail
demo=$1
source "$(dirname "$0")/window_checks.sh"
idle_seconds=3

start_window demo.log '^ZAQButton Demo' "$demo" --screen=x11
switches() {  # every thread's voluntary and involuntary switches so far
  cat /proc/"$program_pid"/task/*/status | awk '/_ctxt_switches:/ { n += $2 } END { print n }'
}
# Start-up's last work (the first frame, the accessibility bus's first answers) is over by then.
sleep 1.5
before=$(switches)
sleep "$idle_seconds"
after=$(switches)
echo "context switches over ${idle_seconds} s idle: $((after - before))"
check "the idle window does not wake" "$([ "$after" = "$before" ] && echo 0 || echo 1)"
check "the demo is still running" "$(kill -0 "$program_pid" 2>/dev/null && echo 0 || echo 1)"
finish
