#!/usr/bin/env bash
# A display that goes away, on the X server named by DISPLAY (see scripts/with-xvfb.sh, which names
# its process in ZAQ_XVFB_PID): a window destroyed from outside ends the demo and `zaqdesigner try`
# as its close box would, and the server ending under the demo ends it with a message and status 1.
set -euo pipefail
demo=$1
designer=$2
package=$3
source "$(dirname "$0")/window_checks.sh"

# await_end SECONDS: sets $ended to 0 when the program under test ended within that time, and
# $status to its exit status.
await_end() {
  ended=1
  status=""
  for _ in $(seq $(($1 * 20))); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      ended=0
      status=0
      wait "$program_pid" || status=$?
      program_pid=""
      return
    fi
    sleep 0.05
  done
}

start_window demo-closed.log '^ZAQButton Demo' "$demo" --screen=x11
xdotool windowclose "$window"
await_end 5
check "the demo ends when its window is destroyed from outside" "$ended"
check "as after a close: status 0" "$([ "$status" = 0 ] && echo 0 || echo 1)"

"$designer" place "$package" --form 200x80 --class TZAQButton --name First --bounds 10,20,80,36 \
  --out "$work/one.dfm" >/dev/null
start_window try-closed.log '^Form1$' "$designer" try "$package" "$work/one.dfm" --screen=x11
xdotool windowclose "$window"
await_end 5
check "zaqdesigner try ends when its window is destroyed from outside" "$ended"
check "as after a close: status 0" "$([ "$status" = 0 ] && echo 0 || echo 1)"

start_window demo-lost.log '^ZAQButton Demo' "$demo" --screen=x11
kill "$ZAQ_XVFB_PID"
await_end 5
check "the demo ends when the X server ends" "$ended"
check "with status 1" "$([ "$status" = 1 ] && echo 0 || echo 1)"
message=$(cat "$work/demo-lost.log")
echo "it ended with status $status and said: $message"
check "saying that the connection to the display was lost" \
  "$(grep -q 'connection to the display was lost' <<<"$message" && echo 0 || echo 1)"
finish
