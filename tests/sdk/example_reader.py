"""What a screen reader reads of an example program built against the installed SDK, on the buses
and the X server this process was given (scripts/with-accessibility-bus.sh, scripts/with-xvfb.sh):
example_reader.py PROGRAM CAPTION BUTTON EXPECTED_LINE. The program's window must come onto the bus
(so the accessibility bridge was found from where the SDK is installed), as a frame named CAPTION
holding a push button named BUTTON, whose "click" action, asked over the bus, makes the program print
EXPECTED_LINE."""
import os
import select
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 15


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass
    time.sleep(0.02)


def wait_for(condition):
    end = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < end:
        try:
            value = condition()
        except Exception:
            value = None  # the tree is changing while asked
        if value:
            return value
        pump()
    return None


def application(name, process):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name and app.get_process_id() == process.pid and app.childCount:
            return app
    return None


def printed(process):
    """The next line the program prints, or "" when none comes in time."""
    end, unread = time.monotonic() + WAIT_SECONDS, b""
    while b"\n" not in unread:
        left = end - time.monotonic()
        if left <= 0 or not select.select([process.stdout], [], [], left)[0]:
            return ""
        more = os.read(process.stdout.fileno(), 4096)
        if not more:
            return ""
        unread += more
    return unread.split(b"\n", 1)[0].decode().strip()


def read(program, caption, button_name, expected):
    process = subprocess.Popen([program, "--screen=x11"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, bufsize=0)
    try:
        app = wait_for(lambda: application(os.path.basename(program), process))
        if app is None:
            process.terminate()
            return f"{program} did not come onto the bus: {process.communicate(timeout=WAIT_SECONDS)[1].decode()}"
        frame = app.getChildAtIndex(0)
        if frame.getRole() != pyatspi.ROLE_FRAME or frame.name != caption:
            return f"its window reads as {frame.getRoleName()} {frame.name!r}, not the frame {caption!r}"
        buttons = {c.name: c for c in (frame.getChildAtIndex(i) for i in range(frame.childCount))}
        button = buttons.get(button_name)
        if button is None or button.getRole() != pyatspi.ROLE_PUSH_BUTTON:
            return f"no push button {button_name!r} among {sorted(buttons)}"
        button.queryAction().doAction(0)
        line = printed(process)
        if line != expected:
            return f"clicking {button_name!r} through the bus printed {line!r}, not {expected!r}"
        return None
    finally:
        if process.poll() is None:
            process.terminate()
            process.wait(timeout=WAIT_SECONDS)


def main():
    error = read(*sys.argv[1:5])
    print(f"FAIL: {error}" if error else f"ok: a screen reader reads {os.path.basename(sys.argv[1])} and clicks it")
    sys.exit(1 if error else 0)


main()
