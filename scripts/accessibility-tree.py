#!/usr/bin/python3
"""Prints what a screen reader reads of the running programs, as AT-SPI tells it: each accessible
object with its role, name, description, states, actions and extents on the screen, indented by
depth. Usage: /usr/bin/python3 scripts/accessibility-tree.py [PROGRAM]  (PROGRAM: the application's
name, ZAQButtonDemo say; all applications without it). With --watch it then prints the focus,
state and name events as they arrive, until interrupted.

Debian's pyatspi belongs to /usr/bin/python3 (packages python3-pyatspi, gir1.2-atspi-2.0); the
session's accessibility must be on (Orca switches it on; otherwise see the README)."""
import sys

import pyatspi


def describe(accessible):
    states = sorted(pyatspi.stateToString(s) for s in accessible.getState().getStates())
    line = f"{accessible.getRoleName()} {accessible.name!r}"
    if accessible.description:
        line += f" ({accessible.description!r})"
    line += f" [{', '.join(states)}]"
    try:
        action = accessible.queryAction()
        if action.nActions:
            line += " actions: " + ", ".join(action.getName(i) for i in range(action.nActions))
    except NotImplementedError:
        pass
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        line += f" at {box.x},{box.y} {box.width}x{box.height}"
    except NotImplementedError:
        pass
    return line


def show(accessible, depth=0):
    print("  " * depth + describe(accessible))
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            show(child, depth + 1)


def heard(event):
    print(f"{event.type} {event.detail1}: {describe(event.source)}")
    sys.stdout.flush()


def main():
    args = [a for a in sys.argv[1:] if a != "--watch"]
    wanted = args[0] if args else None
    desktop = pyatspi.Registry.getDesktop(0)
    shown = 0
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or (wanted and app.name != wanted):
            continue
        show(app)
        shown += 1
    if not shown:
        print(f"no application {wanted!r} on the accessibility bus" if wanted else "no application on the bus")
    if "--watch" in sys.argv:
        for kind in ["object:state-changed:focused", "object:state-changed", "object:property-change:accessible-name"]:
            pyatspi.Registry.registerEventListener(heard, kind)
        try:
            pyatspi.Registry.start()
        except KeyboardInterrupt:
            pass
    return 0 if shown else 1


sys.exit(main())
