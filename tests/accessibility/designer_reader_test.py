"""What a screen reader reads of the visual designer's window through AT-SPI, on the buses and the
X server this process was given: the frame named by its title, the toolbar's commands as push
buttons named by their captions, the palette's pages as page tabs and its classes by their hints,
and the form being designed named as such.

usage: designer_reader_test.py ZAQDESIGNER PACKAGE"""
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 15
passes = failures = 0


def check(name, holds, detail=""):
    global passes, failures
    passes += bool(holds)
    failures += not holds
    print(f"ok: {name}" if holds else f"FAIL: {name} {detail}")


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass
    time.sleep(0.05)


def application(name, process):
    end = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == name and app.get_process_id() == process.pid and app.childCount:
                    return app
            except Exception:
                pass
        pump()
    return None


def everything(accessible):
    """The accessible and all below it, depth first."""
    found = [accessible]
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            found += everything(child)
    return found


def main():
    designer, package = sys.argv[1], sys.argv[2]
    with tempfile.NamedTemporaryFile("w", suffix=".dfm") as form:
        form.write("object Form1: TForm\n  ClientHeight = 120\n  ClientWidth = 200\nend\n")
        form.flush()
        process = subprocess.Popen([designer, "design", package, form.name, "--screen=x11"])
        try:
            app = application("zaqdesigner", process)
            check("the designer is an application on the bus", app is not None)
            if app is None:
                return
            frame = app.getChildAtIndex(0)
            check("its frame is named by the title", frame.name.startswith("zaqdesigner - tmp"), frame.name)
            parts = everything(frame)
            named = {(a.getRole(), a.name) for a in parts}
            for command in ("New", "Open...", "Save", "Undo", "Redo", "Try"):
                check(f"the toolbar's {command} is a push button", (pyatspi.ROLE_PUSH_BUTTON, command) in named)
            for page in ("Standard", "ZAQ"):
                check(f"the palette's page {page} is a page tab", (pyatspi.ROLE_PAGE_TAB, page) in named)
            described = {a.description for a in parts}
            check("the palette's TZAQButton is described by its class", "TZAQButton" in described)
            check("the form is a panel named as the form designed", (pyatspi.ROLE_PANEL, "Form Form1") in named,
                  sorted(n for _, n in named if n))
        finally:
            process.terminate()
            process.wait()
    print(f"{passes} passed, {failures} failed")
    sys.exit(1 if failures else 0)


main()
