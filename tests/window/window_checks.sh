# Sourced by the real-window tests: a work folder removed at the end together with the program under
# test, counted checks, the program's window found by its title, snapshots of it, and the summary
# that makes the exit status, and regions of two snapshots compared.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

passes=0
failures=0
check() {  # name, 0 when it holds
  if [ "$2" = 0 ]; then echo "ok: $1"; passes=$((passes + 1)); else echo "FAIL: $1"; failures=$((failures + 1)); fi
}

# start_window LOG TITLE-PATTERN COMMAND...: runs the program beside the test and waits for its window.
start_window() {
  local log=$1 pattern=$2
  shift 2
  "$@" >"$work/$log" 2>&1 &
  program_pid=$!
  window=$(timeout 20 xdotool search --sync --name "$pattern" | head -n 1)
  [ -n "$window" ] || { echo "FAIL: no window named '$pattern'"; cat "$work/$log"; exit 1; }
}

same() {  # snapshot, snapshot, region: 0 when the region holds the same pixels in both
  if python3 "$here/xwd_pixels.py" same "$work/$1.xwd" "$work/$2.xwd" $3; then echo 0; else echo 1; fi
}
differs() { if [ "$(same "$1" "$2" "$3")" = 0 ]; then echo 1; else echo 0; fi; }

snap_delay=0.6
# settled_xwd FILE XWD-ARGS...: a dump taken once two in a row agree, so that a program slowed by a
# busy machine is caught after its paint rather than in the middle of it (at most some 2 s more).
settled_xwd() {
  local file=$1
  shift
  xwd -silent "$@" >"$file"
  for _ in $(seq 20); do
    sleep 0.1
    xwd -silent "$@" >"$file.again"
    cmp -s "$file" "$file.again" && break
    mv "$file.again" "$file"
  done
  rm -f "$file.again"
}
snap() { sleep "$snap_delay"; settled_xwd "$work/$1.xwd" -id "$window"; }

finish() {
  echo "$passes passed, $failures failed"
  [ "$failures" = 0 ]
}
