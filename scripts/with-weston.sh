#!/usr/bin/env bash
# Runs a command beside a headless weston of its own (pixman renderer, no input devices, no GPU) on
# a private runtime folder, with WAYLAND_DISPLAY and XDG_RUNTIME_DIR set for it and DISPLAY unset;
# stops the compositor afterwards. Weston offers no xdg-decoration, so windows decorate themselves
# there, as on GNOME; --debug lets weston-screenshooter read the output's pixels. Unlike sway it
# runs as root, so it runs as whoever runs this. ZAQ_WESTON_SCALE names the output's scale
# (default 1), ZAQ_WESTON_SIZE its size in the desktop's pixels (default 1100x850).
set -euo pipefail
runtime=$(mktemp -d /tmp/zaq-weston.XXXXXX)
weston_pid=""
trap '[ -n "$weston_pid" ] && { kill "$weston_pid" 2>/dev/null || true; }; rm -rf "$runtime"' EXIT
chmod 700 "$runtime"
scale=${ZAQ_WESTON_SCALE:-1}
size=${ZAQ_WESTON_SIZE:-1100x850}

# No panel, which would lie over a window placed at the output's top; --idle-time=0 keeps the
# output from blanking.
cat >"$runtime/weston.ini" <<EOF2
[shell]
panel-position=none
background-color=0xff000000
EOF2
env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" weston --config="$runtime/weston.ini" \
  --backend=headless-backend.so --socket=wayland-1 --use-pixman --debug --idle-time=0 --scale="$scale" \
  --width="${size%x*}" --height="${size#*x}" >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
  [ -S "$runtime/wayland-1" ] && grep -q "launching '.*weston-desktop-shell'" "$runtime/weston.log" && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/wayland-1" ]; then
  echo "weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1
unset DISPLAY GDK_SCALE
"$@"
