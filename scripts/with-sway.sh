#!/usr/bin/env bash
# Runs a command beside a headless sway of its own (no GPU, no input devices) on a private runtime
# folder, with WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SWAYSOCK set for it and DISPLAY unset; stops the
# compositor afterwards. Sway refuses to run as root, so as root the compositor runs as an
# unprivileged user of its own (made once); root's clients reach its sockets all the same.
# ZAQ_SWAY_MODE names the output's mode (default 1400x1000), ZAQ_SWAY_SCALE its scale (default 1).
set -euo pipefail
user=zaqwayland
runtime=$(mktemp -d /tmp/zaq-sway.XXXXXX)
sway_pid=""
trap '[ -n "$sway_pid" ] && { kill "$sway_pid" 2>/dev/null || true; }; rm -rf "$runtime"' EXIT

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  # Several tests may start at once: one of them makes the user.
  (
    flock 9
    id -u "$user" >/dev/null 2>&1 || useradd -M -r -s /usr/sbin/nologin "$user"
  ) 9>/tmp/zaq-sway-user.lock
  chown "$user" "$runtime"
  as_user=(runuser -u "$user" --)
fi
chmod 700 "$runtime"

cat >"$runtime/config" <<EOF
output HEADLESS-1 mode ${ZAQ_SWAY_MODE:-1400x1000} scale ${ZAQ_SWAY_SCALE:-1} position 0 0 bg #000000 solid_color
default_border none
default_floating_border none
focus_follows_mouse no
# No X server beside it: one would claim an X display number (and its socket) that the X11 tests'
# virtual servers, starting at the same time, might be handed.
xwayland disable
# Every window floats at the size it asks for, as on a desktop that stacks windows, rather than
# being centred in a tile of the output's size.
for_window [app_id=".*"] floating enable
EOF

env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless WLR_RENDERER=pixman \
  WLR_LIBINPUT_NO_DEVICES=1 "${as_user[@]}" sway -c "$runtime/config" >"$runtime/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 200); do
  socket=$(find "$runtime" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
  [ -n "$socket" ] && [ -S "$runtime/wayland-1" ] && break
  kill -0 "$sway_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "${socket:-}" ] || [ ! -S "$runtime/wayland-1" ]; then
  echo "sway did not start:" >&2
  cat "$runtime/sway.log" >&2
  exit 1
fi
export XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$socket"
# For tests that end the compositor under a running program.
export ZAQ_SWAY_PID=$sway_pid
# ZAQ_SWAY_KEEP_DISPLAY=1 keeps an X display named beside it, for measuring both screens in one run.
[ "${ZAQ_SWAY_KEEP_DISPLAY:-0}" = 1 ] || unset DISPLAY
unset GDK_SCALE
"$@"
