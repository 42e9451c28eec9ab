"""The processor time the whole demo process spends per pointer move onto or off a button, in a
real window on each screen of the same run: `x11` (moves by xdotool) on the X server named by
DISPLAY, and `wayland` (moves through the compositor's seat, `swaymsg seat - cursor set`) on the
headless sway named by WAYLAND_DISPLAY, whose seat is given a pointer by the virtual pointer tool.
The demo's threads' run time comes from the kernel (schedstat, nanoseconds), so waking up, reading
the event, routing, painting and presenting all count; the tools that move the pointer do not.

usage: hover_cost.py BUILD [MOVES]"""
import glob
import json
import os
import subprocess
import sys
import time

BUTTONS = {"ZAQButton2": (728, 616, 57, 33), "ZAQButton5": (320, 240, 353, 497)}
OFF = (10, 10)


def run_time_ns(pid):
    total = 0
    for stat in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        try:
            total += int(open(stat).read().split()[0])
        except (OSError, ValueError):
            pass
    return total


def start_demo(build, screen):
    read_end, write_end = os.pipe()
    env = dict(os.environ, NO_AT_BRIDGE="1")
    process = subprocess.Popen([f"{build}/demo/ZAQButtonDemo", f"--screen={screen}", f"--ready-fd={write_end}"],
                               pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    os.close(write_end)
    if not os.fdopen(read_end, "rb").readline():
        raise SystemExit(f"the demo on {screen} said nothing")
    time.sleep(0.5)
    return process


def x11_mover(process):
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(process.pid)], capture_output=True,
                            text=True, check=True).stdout.split()[0]
    return lambda x, y: subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y)], check=True)


def wayland_mover(process):
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], capture_output=True, check=True).stdout)

    def find(node):
        if node.get("pid") == process.pid:
            return node["rect"]["x"] + node["window_rect"]["x"], node["rect"]["y"] + node["window_rect"]["y"]
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = find(child)
            if found:
                return found
        return None

    left, top = find(tree)
    return lambda x, y: subprocess.run(["swaymsg", "seat", "-", "cursor", "set", str(left + x), str(top + y)],
                                       stdout=subprocess.DEVNULL, check=True)


def hover_cost(build, screen, button, moves):
    process = start_demo(build, screen)
    try:
        move = x11_mover(process) if screen == "x11" else wayland_mover(process)
        left, top, width, height = BUTTONS[button]
        centre = (left + width // 2, top + height // 2)
        for point in (centre, OFF, centre, OFF):  # the looks of both states are kept from here on
            move(*point)
            time.sleep(0.05)
        before = run_time_ns(process.pid)
        for i in range(moves):
            move(*(centre if i % 2 == 0 else OFF))
            time.sleep(0.004)
        time.sleep(0.05)
        return (run_time_ns(process.pid) - before) / moves / 1000.0
    finally:
        process.terminate()
        process.wait()


def main():
    build = sys.argv[1]
    moves = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    screens = [s for s, variable in (("x11", "DISPLAY"), ("wayland", "WAYLAND_DISPLAY")) if os.environ.get(variable)]
    pointer = None
    if "wayland" in screens:
        pointer = subprocess.Popen([f"{build}/tests/window/zaq_virtual_pointer"], stdout=subprocess.PIPE)
        pointer.stdout.readline()
    try:
        for button in BUTTONS:
            # Alternating, so that a busy spell on a shared machine hits both screens alike.
            for rounds in range(3):
                figures = [f"{screen} {hover_cost(build, screen, button, moves):.0f} µs" for screen in screens]
                print(f"hover of {button}, the whole demo per move (round {rounds + 1}): " + ", ".join(figures))
    finally:
        if pointer:
            pointer.terminate()


main()
