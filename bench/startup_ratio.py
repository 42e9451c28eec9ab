"""From process start to the demo's first presented frame, on the headless screen and in a real
window on the X server named by DISPLAY (and, for comparison, in SDL's window), in a Wayland window on
the compositor named by WAYLAND_DISPLAY, each as a ratio to a fresh process that only decodes the
window's photograph; the peak resident memory of each; and the real window's processor use while it
sits idle.

Each process says when it is there: the demo writes a line to the descriptor given by --ready-fd once
its first frame is presented (in a real window: handed to the X server), the reference prints a line
once the photograph is decoded. The whole run of each, exit included, is reported beside it. The
controls demo's first frame on the headless screen is reported against the demo's.

On a session bus with an accessibility bus (scripts/with-accessibility-bus.sh), the real window is
measured again as it runs its loop, three ways: with the bridge switched off (NO_AT_BRIDGE=1: nothing
is asked or loaded), with the bus saying accessibility is off (the session bus is asked once), and
with it on (the bridge is loaded and published): first frame, peak memory once the loop has run a
while, and processor use while idle. The figures without a bus are taken with the bridge switched off."""
import os
import subprocess
import sys
import tempfile
import time

IDLE_SECONDS = 5


# Nothing of the accessibility bridge in the figures that are not about it.
QUIET = dict(os.environ, NO_AT_BRIDGE="1")
BRIDGE_SETTLE_SECONDS = 1.5


def start(command, ready_from_stdout, env=QUIET):
    """The process and the moment it started, once it has said it is there; and the seconds to that."""
    read_end, write_end = os.pipe()
    if not ready_from_stdout:
        command = command + [f"--ready-fd={write_end}"]
    begin = time.perf_counter()
    process = subprocess.Popen(command, stdout=write_end if ready_from_stdout else subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, pass_fds=(write_end,), env=env)
    os.close(write_end)
    lines = os.fdopen(read_end, "rb")
    line = lines.readline()
    ready = time.perf_counter() - begin
    if not line:
        raise SystemExit(f"{command[0]} said nothing (screen {command[1:2]})")
    return process, lines, begin, ready


def run(command, ready_from_stdout):
    """Seconds to the ready line, seconds to the exit, and peak resident memory in MB."""
    process, lines, begin, ready = start(command, ready_from_stdout)
    lines.read()
    _, status, usage = os.wait4(process.pid, 0)
    finished = time.perf_counter() - begin
    if status != 0:
        raise SystemExit(f"{command[0]} failed with status {status}")
    return ready, finished, usage.ru_maxrss / 1024.0


def best(commands, runs):
    """Runs the commands in turn, so that a busy spell on a shared machine hits all of them alike;
    the fastest run of each counts, with the largest peak memory."""
    results = [[] for _ in commands]
    for _ in range(runs):
        for i, (command, from_stdout) in enumerate(commands):
            results[i].append(run(command, from_stdout))
    return [(min(r[0] for r in rs), min(r[1] for r in rs), max(r[2] for r in rs)) for rs in results]


def processor_ticks(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # user and system time


def resident_mb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024.0
    return 0.0


def idle_figures(command, env=QUIET):
    """Processor use of the process over IDLE_SECONDS with its window up and nothing happening, and
    the most resident memory it held meanwhile, from its first frame on (looked at from outside,
    which does not wake it)."""
    process, lines, _, _ = start(command, False, env)
    most = resident_mb(process.pid)
    for _ in range(5):
        time.sleep(0.1)
        most = max(most, resident_mb(process.pid))
    before = processor_ticks(process.pid)
    end = time.perf_counter() + IDLE_SECONDS
    while time.perf_counter() < end:
        time.sleep(0.25)
        most = max(most, resident_mb(process.pid))
    used = processor_ticks(process.pid) - before
    process.terminate()
    process.wait()
    lines.close()
    return 100.0 * used / (os.sysconf("SC_CLK_TCK") * IDLE_SECONDS), most


def idle_percent(command, env=QUIET):
    return idle_figures(command, env)[0]


def looping(command, env):
    """Seconds to the first frame, and peak resident memory in MB once the loop has run a while."""
    process, lines, _, ready = start(command, False, env)
    time.sleep(BRIDGE_SETTLE_SECONDS)
    process.terminate()
    lines.read()
    _, _, usage = os.wait4(process.pid, 0)
    return ready, usage.ru_maxrss / 1024.0


def set_accessibility(enabled):
    subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    f"variant:boolean:{'true' if enabled else 'false'}"], check=True, stdout=subprocess.DEVNULL)


def bridge_figures(demo, runs):
    """The real window's loop with the bridge switched off, asked and off, and on."""
    ways = [("switched off (NO_AT_BRIDGE=1)", QUIET, None), ("bus says off", os.environ, False),
            ("bus says on, bridge published", os.environ, True)]
    figures = []
    for name, env, enabled in ways:
        if enabled is not None:
            set_accessibility(enabled)
        results = [looping([demo, "--screen=x11"], env) for _ in range(max(3, runs // 3))]
        idle = idle_percent([demo, "--screen=x11"], env)
        figures.append((name, min(r[0] for r in results), max(r[1] for r in results), idle))
    set_accessibility(True)
    base_ready, base_rss = figures[0][1], figures[0][2]
    for name, ready, rss, idle in figures:
        print(f"accessibility {name}: first frame {ready * 1000:.1f} ms ({ready / base_ready:.2f}), "
              f"peak memory {rss:.1f} MB ({rss / base_rss:.2f}), idle {idle:.2f} % of a processor")


def main():
    build, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    real_window = bool(os.environ.get("DISPLAY"))
    wayland_window = bool(os.environ.get("WAYLAND_DISPLAY"))
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as script:
        script.write("quit\n")
    demo = f"{build}/demo/ZAQButtonDemo"
    commands = [([demo, "--screen=headless", f"--events={script.name}"], False),
                ([f"{build}/bench/probe_decode_photo", f"{source}/demo/pictures/P1.jpg"], True)]
    if real_window:
        commands.append(([demo, "--screen=x11", f"--events={script.name}"], False))
        commands.append(([demo, "--screen=sdl", f"--events={script.name}"], False))
    if wayland_window:
        commands.append(([demo, "--screen=wayland", f"--events={script.name}"], False))
    results = best(commands, runs)
    (scaled, _, scaled_rss), = best([([demo, "--screen=headless", "--scale=2", f"--events={script.name}"], False)], runs)
    # The controls demo's window has no photograph: its first frame is all controls.
    controls = f"{build}/controls-demo/ZAQControlsDemo"
    (controls_ready, _, controls_rss), = best([([controls, "--screen=headless", f"--events={script.name}"], False)], runs)
    os.unlink(script.name)
    (headless, headless_whole, headless_rss), (decode, decode_whole, _) = results[:2]
    print(f"decoding P1 alone: {decode * 1000:.1f} ms")
    print(f"headless screen: first frame {headless * 1000:.1f} ms, ratio {headless / decode:.2f} to decoding "
          f"(target <= 1.3); exit {headless_whole * 1000:.1f} ms; peak memory {headless_rss:.1f} MB (target <= 22)")
    print(f"headless screen at scale 2: first frame {scaled * 1000:.1f} ms, ratio {scaled / decode:.2f} to decoding "
          f"(target <= 1.5); peak memory {scaled_rss:.1f} MB, {scaled_rss / headless_rss:.2f} to scale 1 (target <= 2.5)")
    print(f"controls demo, headless screen: first frame {controls_ready * 1000:.1f} ms, {controls_ready / headless:.2f} "
          f"to the demo's; peak memory {controls_rss:.1f} MB, {controls_rss / headless_rss:.2f} to the demo's")
    if wayland_window:
        wayland, wayland_whole, wayland_rss = results[-1]
        print(f"wayland window: first frame {wayland * 1000:.1f} ms, ratio {wayland / decode:.2f} to decoding, "
              f"{wayland / headless:.2f} to headless (target <= 1.5); exit {wayland_whole * 1000:.1f} ms; "
              f"peak memory {wayland_rss:.1f} MB, {wayland_rss / headless_rss:.2f} to headless (target <= 1.3)")
        idle, idle_rss = idle_figures([demo, "--screen=wayland"])
        print(f"wayland window idle for {IDLE_SECONDS} s: {idle:.2f} % of a processor (target < 1); "
              f"resident memory at most {idle_rss:.1f} MB, {idle_rss / headless_rss:.2f} to headless (target <= 1.3)")
    if not real_window:
        print("no DISPLAY: the real window was not measured")
        return
    real, real_whole, real_rss = results[2]
    print(f"real window (x11): first frame {real * 1000:.1f} ms, ratio {real / decode:.2f} to decoding, "
          f"{real / headless:.2f} to headless (target <= 1.5); exit {real_whole * 1000:.1f} ms; "
          f"peak memory {real_rss:.1f} MB, {real_rss / headless_rss:.2f} to headless (target <= 1.3)")
    sdl, sdl_whole, sdl_rss = results[3]
    print(f"for comparison, SDL's window: first frame {sdl * 1000:.1f} ms, {sdl / headless:.2f} to headless; "
          f"exit {sdl_whole * 1000:.1f} ms; peak memory {sdl_rss:.1f} MB, {sdl_rss / headless_rss:.2f} to headless")
    idle, idle_rss = idle_figures([demo, "--screen=x11"])
    print(f"real window (x11) idle for {IDLE_SECONDS} s: {idle:.2f} % of a processor (target < 1); "
          f"resident memory at most {idle_rss:.1f} MB, {idle_rss / headless_rss:.2f} to headless (target <= 1.3)")
    if os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        bridge_figures(demo, runs)


main()
