"""What a screen reader reads of real windows through AT-SPI, on the buses and the X server this
process was given (see scripts/with-accessibility-bus.sh and scripts/with-xvfb.sh).

The demo: an application with a frame named by the form's caption over seven push buttons named by
their captions, and the "click" action. The window of focusable buttons (accessible_buttons): clicks
through the bus run the handlers, a group button's checked state follows Down, a button switched off
is heard so, and then the same with the keyboard alone: after each Tab, Space and Enter pressed with
xdotool, the focus event names the button the reader would speak. With --late, accessibility is
off as the demo starts and switched on while it runs: the demo then comes onto the bus. With
--controls, a window of the standard controls tried by the designer: each read with its role and
name (an entry by its hint, never by its text), an entry's text and caret read, typed into and
edited through the bus, a password entry read as its mask, and a check box clicked through the bus.
With --items, a window of the controls that hold items (accessible_items): a list's rows, a tree's
nodes, the tabs over their pages and a combo box's list read with their roles, names and states,
chosen through the bus as a user chooses them (the handlers run), a node opened and a tab clicked by
their actions, the arrow keys pressed with xdotool heard moving the focused row, and a list of
100,000 rows counted and read where it shows."""
import os
import select
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 15
DEMO_CAPTION = "ZAQButton Demo for C++Builder/Delphi"
# The demo's buttons in creation order: name, bounds in the form.
DEMO_BUTTONS = [
    ("\uc77c\ubc18 \ubc84\ud134", (8, 624, 105, 49)),
    ("MouseOver\uc2dc \ubc30\uacbd\ub9cc", (726, 408, 200, 200)),
    ("\ubc30\uacbd\uc788\ub294 \ubc84\ud134", (320, 240, 353, 497)),
    ("\uc77c\ubc18 \ubc84\ud134", (136, 624, 105, 49)),
    ("\ubc84\ud1341", (728, 616, 57, 33)),
    ("\ubc84\ud1342", (800, 616, 57, 33)),
    ("\ubc84\ud1343", (872, 616, 57, 33)),
]

passes = 0
failures = 0


def check(name, holds, detail=""):
    global passes, failures
    if holds:
        passes += 1
        print(f"ok: {name}")
    else:
        failures += 1
        print(f"FAIL: {name} {detail}")
    return holds


def pump(seconds=0.05):
    """Lets the client's main loop deliver what the bus has sent."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(condition, seconds=WAIT_SECONDS):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump()
    return condition()


class Events:
    """The events a screen reader listens to, as (type, source name, detail1) in arrival order."""

    TYPES = ["object:state-changed", "object:property-change:accessible-name", "object:children-changed",
             "object:text-changed", "object:text-caret-moved", "object:selection-changed",
             "object:active-descendant-changed", "object:visible-data-changed"]

    def __init__(self):
        self.heard = []
        for kind in self.TYPES:
            pyatspi.Registry.registerEventListener(self.hear, kind)

    def hear(self, event):
        try:
            source = event.source.name
        except Exception:
            source = None
        self.heard.append((event.type, source, event.detail1))

    def clear(self):
        pump()
        self.heard = []

    def wait(self, kind, source, detail1):
        wanted = (kind, source, detail1)
        return wait_for(lambda: wanted in self.heard)


def on_the_bus(name, process):
    """The process's application on the bus now (not one of the same name that has just ended)."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.name == name and app.get_process_id() == process.pid:
                return app
        except Exception:
            pass  # gone while asked
    return None


def application(name, process):
    """The same once it is there with its windows."""
    def found():
        app = on_the_bus(name, process)
        try:
            return app if app is not None and app.childCount else None
        except Exception:
            return None
    return wait_for(found)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def extents(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def start(command):
    process = subprocess.Popen(command, stdout=subprocess.PIPE, bufsize=0)
    process.unread = b""
    return process


def printed(process):
    """The next line the program prints, or "" when none comes in time."""
    end = time.monotonic() + WAIT_SECONDS
    while b"\n" not in process.unread:
        left = end - time.monotonic()
        if left <= 0 or not select.select([process.stdout], [], [], left)[0]:
            return ""
        more = os.read(process.stdout.fileno(), 4096)
        if not more:
            return ""
        process.unread += more
    line, process.unread = process.unread.split(b"\n", 1)
    return line.decode().strip()


def stop(process):
    process.terminate()
    process.wait(timeout=WAIT_SECONDS)


def demo_scenario(demo):
    process = start([demo, "--screen=x11"])
    try:
        app = application("ZAQButtonDemo", process)
        check("the demo is an application on the bus", app is not None)
        if app is None:
            return
        frames = children(app)
        check("with one frame", len(frames) == 1 and frames[0].getRole() == pyatspi.ROLE_FRAME)
        frame = frames[0]
        check("named by the form's caption", frame.name == DEMO_CAPTION, repr(frame.name))
        check("active and showing", {"active", "showing", "visible", "enabled"} <= states(frame), states(frame))
        buttons = [c for c in children(frame) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        check("seven push buttons", len(buttons) == 7, len(buttons))
        check("the photograph and the ellipse are images",
              [c.getRole() for c in children(frame)].count(pyatspi.ROLE_IMAGE) == 2)
        frame_x, frame_y, _, _ = extents(frame)
        for button, (name, (left, top, width, height)) in zip(buttons, DEMO_BUTTONS):
            check(f"button {name!r} is named by its caption", button.name == name, repr(button.name))
            check(f"button {name!r} lies where it is drawn",
                  extents(button) == (frame_x + left, frame_y + top, width, height), extents(button))
        button2 = buttons[4]
        action = button2.queryAction()
        check("ZAQButton2 has one action, click", action.nActions == 1 and action.getName(0) == "click")
        check("which the bus carries out", action.doAction(0))
        pump(0.3)
        check("and the demo goes on", process.poll() is None and application("ZAQButtonDemo", process) is not None)
    finally:
        stop(process)


def find_buttons(app):
    frame = children(app)[0]
    return frame, {b.name: b for b in children(frame)}


def clicks_scenario(program, events):
    process = start([program, "--screen=x11"])
    try:
        app = application("accessible_buttons", process)
        check("the window of buttons is on the bus", app is not None)
        if app is None:
            return
        frame, buttons = find_buttons(app)
        check("its frame is named by its caption", frame.name == "Accessible buttons", repr(frame.name))
        roles = {name: b.getRole() for name, b in buttons.items()}
        check("One and Off are push buttons, Two and Three toggle buttons",
              roles == {"One": pyatspi.ROLE_PUSH_BUTTON, "Two": pyatspi.ROLE_TOGGLE_BUTTON,
                        "Three": pyatspi.ROLE_TOGGLE_BUTTON, "Off": pyatspi.ROLE_PUSH_BUTTON}, roles)
        check("Off is described by its hint", buttons["Off"].description == "Switches One off")
        check("every button is focusable", all("focusable" in states(b) for b in buttons.values()))

        events.clear()
        buttons["One"].queryAction().doAction(0)
        check("clicking One through the bus runs its OnClick", printed(process) == "clicked One")

        buttons["Two"].queryAction().doAction(0)
        check("clicking Two runs its OnClick", printed(process) == "clicked Two")
        check("Two is heard checked", events.wait("object:state-changed:checked", "Two", 1))
        check("and is checked and pressed", {"checked", "pressed"} <= states(buttons["Two"]), states(buttons["Two"]))
        buttons["Three"].queryAction().doAction(0)
        printed(process)
        check("clicking Three is heard checking it", events.wait("object:state-changed:checked", "Three", 1))
        check("and releasing Two", events.wait("object:state-changed:checked", "Two", 0))
        check("Two is no longer checked", "checked" not in states(buttons["Two"]))

        buttons["Off"].queryAction().doAction(0)
        check("clicking Off runs its OnClick", printed(process) == "clicked Off")
        check("One switched off is heard", events.wait("object:state-changed:enabled", "One", 0))
        check("and heard insensitive", events.wait("object:state-changed:sensitive", "One", 0))
        check("One reads as disabled", "enabled" not in states(buttons["One"]))
        # The bridge answers before it acts, so what tells is the handler: the next click heard is Off's.
        buttons["One"].queryAction().doAction(0)
        buttons["Off"].queryAction().doAction(0)
        check("a disabled button's click does nothing", printed(process) == "clicked Off")
    finally:
        stop(process)


def window_id(name):
    found = subprocess.run(["xdotool", "search", "--sync", "--name", f"^{name}$"], capture_output=True, text=True,
                           timeout=WAIT_SECONDS)
    return found.stdout.split()[0]


def focused(events, name):
    return events.wait("object:state-changed:focused", name, 1)


def keyboard_scenario(program, events):
    process = start([program, "--screen=x11"])
    try:
        app = application("accessible_buttons", process)
        if app is None:
            check("the window of buttons is on the bus for the keyboard", False)
            return
        frame, buttons = find_buttons(app)
        # Keys go to the window under the pointer (there is no window manager); it rests off the buttons.
        window = window_id("Accessible buttons")
        subprocess.run(["xdotool", "mousemove", "--window", window, "200", "85"], check=True)
        events.clear()

        def key(keys, what):
            subprocess.run(["xdotool", "key"] + keys.split(), check=True)
            return what

        key("Tab", "Tab")
        check("Tab: the reader hears the focus on One", focused(events, "One"))
        check("which reads as a focused push button", "focused" in states(buttons["One"])
              and buttons["One"].getRole() == pyatspi.ROLE_PUSH_BUTTON)
        key("Tab", "Tab")
        check("Tab: the focus leaves One", events.wait("object:state-changed:focused", "One", 0))
        check("and is heard on Two, a toggle button", focused(events, "Two")
              and buttons["Two"].getRole() == pyatspi.ROLE_TOGGLE_BUTTON)
        key("space", "Space")
        check("Space: Two clicks", printed(process) == "clicked Two")
        check("and is heard checked", events.wait("object:state-changed:checked", "Two", 1))
        key("Tab", "Tab")
        check("Tab: Three is heard focused", focused(events, "Three"))
        key("Tab", "Tab")
        check("Tab: Off is heard focused", focused(events, "Off"))
        key("Return", "Enter")
        check("Enter: Off clicks", printed(process) == "clicked Off")
        check("and One is heard switched off", events.wait("object:state-changed:enabled", "One", 0))
        events.clear()
        key("Tab", "Tab")
        check("Tab: the switched-off One is passed over, Two is heard focused", focused(events, "Two"))
        check("and One was not", ("object:state-changed:focused", "One", 1) not in events.heard)
        key("shift+Tab", "Shift+Tab")
        check("Shift+Tab: back to Off", focused(events, "Off"))
        check("the frame's focus is where the reader heard it",
              [n for n, b in buttons.items() if "focused" in states(b)] == ["Off"])
    finally:
        stop(process)


def late_scenario(demo):
    """Accessibility off as the demo starts (no screen reader yet), switched on while it runs."""
    process = start([demo, "--screen=x11"])
    try:
        pump(1.5)
        check("with accessibility off the demo is not on the bus", on_the_bus("ZAQButtonDemo", process) is None)
        # Waiting for the reply: a property set sent without one may be dropped.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:true"], check=True, stdout=subprocess.DEVNULL)
        app = application("ZAQButtonDemo", process)
        check("switched on while it runs, the demo comes onto the bus", app is not None)
        if app is None:
            return
        frame = children(app)[0]
        check("with its frame named by the form's caption", frame.name == DEMO_CAPTION, repr(frame.name))
        buttons = [c for c in children(frame) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
        check("and its seven push buttons", len(buttons) == 7, len(buttons))
    finally:
        stop(process)


def entry_scenario(entry, password, read_only, caption, events):
    """An entry read as a GTK entry is: its text, caret and words, typing and editing heard."""
    text = entry.queryText()
    check("the entry's text is read", text.getText(0, -1) == "secret text" and text.characterCount == 11,
          repr(text.getText(0, -1)))
    check("with its caret at the start", text.caretOffset == 0, text.caretOffset)
    check("a single line that can be edited", {"editable", "single line"} <= states(entry), states(entry))
    check("a word is read at an offset", text.getTextAtOffset(8, pyatspi.TEXT_BOUNDARY_WORD_START) == ("text", 7, 11),
          text.getTextAtOffset(8, pyatspi.TEXT_BOUNDARY_WORD_START))
    check("and a character", text.getTextAtOffset(1, pyatspi.TEXT_BOUNDARY_CHAR) == ("e", 1, 2))
    check("a password entry is read as a password", password.getRole() == pyatspi.ROLE_PASSWORD_TEXT)
    masked = password.queryText()
    check("as its mask, never its text", masked.getText(0, -1) == "****", repr(masked.getText(0, -1)))

    # Keys go to the window under the pointer (there is no window manager); it rests off the controls.
    subprocess.run(["xdotool", "mousemove", "--window", window_id(caption), "240", "20"], check=True)
    entry.queryComponent().grabFocus()
    check("the entry takes the focus through the bus", focused(events, entry.name))
    events.clear()
    subprocess.run(["xdotool", "key", "Home"], check=True)
    check("Home: the caret's move is heard", events.wait("object:text-caret-moved", entry.name, 0))
    subprocess.run(["xdotool", "key", "End", "x"], check=True)
    check("End: and again", events.wait("object:text-caret-moved", entry.name, 11))
    check("typing is heard inserted where it is", events.wait("object:text-changed:insert", entry.name, 11))
    check("and the caret after it", events.wait("object:text-caret-moved", entry.name, 12))
    check("the typed text is read", text.getText(0, -1) == "secret textx", repr(text.getText(0, -1)))
    check("with the caret after it", text.caretOffset == 12, text.caretOffset)

    editable = entry.queryEditableText()
    editable.insertText(0, "my ", 3)
    check("text inserted through the bus is typed in", wait_for(lambda: text.getText(0, -1) == "my secret textx"),
          repr(text.getText(0, -1)))
    check("and heard", events.wait("object:text-changed:insert", entry.name, 0))
    editable.deleteText(0, 3)
    check("text deleted through the bus is gone", wait_for(lambda: text.getText(0, -1) == "secret textx"),
          repr(text.getText(0, -1)))
    check("and heard removed", events.wait("object:text-changed:delete", entry.name, 0))
    text.setSelection(0, 0, 6)
    check("a selection set through the bus is read", wait_for(lambda: text.getNSelections() == 1)
          and text.getSelection(0) == (0, 6), text.getSelection(0) if text.getNSelections() else None)
    text.setCaretOffset(3)
    check("so is the caret", wait_for(lambda: text.caretOffset == 3) and text.getNSelections() == 0, text.caretOffset)
    editable.setTextContents("a" * 20)
    check("text set through the bus keeps to MaxLength", wait_for(lambda: text.getText(0, -1) == "a" * 16),
          repr(text.getText(0, -1)))

    fixed = read_only.queryText()
    check("a read-only entry is read but not editable",
          fixed.getText(0, -1) == "fixed" and "editable" not in states(read_only), states(read_only))
    read_only.queryEditableText().insertText(0, "not ", 4)
    pump(0.3)
    check("and the bus cannot change it", fixed.getText(0, -1) == "fixed", repr(fixed.getText(0, -1)))


def controls_scenario(designer, package, form, events):
    """A window of the standard controls, tried by the designer: roles, names and a check box's states."""
    process = start([designer, "try", package, form, "--screen=x11"])
    try:
        app = application("zaqdesigner", process)
        check("the designer's window is an application on the bus", app is not None)
        if app is None:
            return
        frame = children(app)[0]
        # A label and the entry it focuses share a name, as a GTK mnemonic label and its entry do.
        labels = {c.name: c for c in children(frame) if c.getRole() == pyatspi.ROLE_LABEL}
        found = {c.name: c for c in children(frame) if c.getRole() != pyatspi.ROLE_LABEL}
        check("'Name:' is read as a label", "Name:" in labels, sorted(labels))
        expected = {"Name:": (pyatspi.ROLE_ENTRY, "an entry, named by the label that focuses it"),
                    "Subscribe": (pyatspi.ROLE_CHECK_BOX, "a check box"), "Options": (pyatspi.ROLE_PANEL, "a panel")}
        for name, (role, what) in expected.items():
            check(f"{name!r} is read as {what}", name in found and found[name].getRole() == role,
                  found[name].getRole() if name in found else sorted(found))
        check("an entry is never named by its text", "secret text" not in found)
        check("one with no label is named by its hint", "PIN" in found, sorted(found))
        if "Options" in found:
            inside = children(found["Options"])
            check("the panel holds its label", [c.name for c in inside] == ["Inside"] and
                  inside[0].getRole() == pyatspi.ROLE_LABEL, [c.name for c in inside])
        if {"Name:", "PIN", "Code"} <= found.keys():
            entry_scenario(found["Name:"], found["PIN"], found["Code"], frame.name, events)
        box = found.get("Subscribe")
        if box is None:
            return
        check("the check box can be checked and is not", "checkable" in states(box) and "checked" not in states(box),
              states(box))
        action = box.queryAction()
        check("it has one action, click", action.nActions == 1 and action.getName(0) == "click")
        for expected_state in ("indeterminate", "checked"):
            action.doAction(0)
            wait_for(lambda: expected_state in states(box) or None)
            check(f"clicked through the bus it is {expected_state}", expected_state in states(box), states(box))
    finally:
        stop(process)


def read_items(found):
    """Each control's items as a reader finds them: roles, names and states, in a table."""
    colours, garden, pages, sizes = found["Colours"], found["Garden"], found["Pages"], found["Small"]
    check("a list box reads as a list of its rows", colours.getRole() == pyatspi.ROLE_LIST and colours.childCount == 8,
          (colours.getRole(), colours.childCount))
    check("a tree view as a tree of its shown nodes", garden.getRole() == pyatspi.ROLE_TREE and garden.childCount == 2,
          (garden.getRole(), garden.childCount))
    check("a page control as a list of its tabs", pages.getRole() == pyatspi.ROLE_PAGE_TAB_LIST and pages.childCount == 2)
    check("a combo box holds one list", sizes.getRole() == pyatspi.ROLE_COMBO_BOX and sizes.childCount == 1
          and sizes.getChildAtIndex(0).getRole() == pyatspi.ROLE_LIST)
    choices = sizes.getChildAtIndex(0)
    rows = [
        ("a list's chosen row", colours, 0, pyatspi.ROLE_LIST_ITEM, "Red", {"selectable", "selected", "showing"}, set()),
        ("a row below the list's edge", colours, 7, pyatspi.ROLE_LIST_ITEM, "White", {"selectable"},
         {"showing", "visible", "selected"}),
        ("a tree's shut node", garden, 0, pyatspi.ROLE_TREE_ITEM, "Fruits", {"expandable", "collapsed", "showing"},
         {"expanded"}),
        ("a tree's leaf", garden, 1, pyatspi.ROLE_TREE_ITEM, "Nuts", {"selectable", "showing"}, {"expandable"}),
        ("the shown page's tab", pages, 0, pyatspi.ROLE_PAGE_TAB, "General", {"selectable", "selected", "showing"}, set()),
        ("another tab", pages, 1, pyatspi.ROLE_PAGE_TAB, "Advanced", {"selectable", "showing"}, {"selected"}),
        ("the combo box's chosen item", choices, 0, pyatspi.ROLE_LIST_ITEM, "Small", {"selectable", "selected"},
         {"showing"}),
    ]
    for what, control, index, role, name, has, has_not in rows:
        item = control.getChildAtIndex(index)
        got = states(item)
        check(f"{what} reads as {name!r}", item.getRole() == role and item.name == name, (item.getRole(), item.name))
        check(f"{what} is {sorted(has)} and not {sorted(has_not)}", has <= got and not (has_not & got), sorted(got))
        check(f"{what} knows its place", item.getIndexInParent() == index and item.parent == control)
    red = extents(colours.getChildAtIndex(0))
    box = extents(colours)
    check("a row is placed inside its list", box[0] <= red[0] and box[1] <= red[1] and red[2] > 0
          and red[1] + red[3] <= box[1] + box[3], (red, box))
    page = pages.getChildAtIndex(0).getChildAtIndex(0)
    check("a tab holds its page", page is not None and page.getRole() == pyatspi.ROLE_PANEL and page.name == "General")


def choose_items(process, found, events):
    """Choices made through AtkSelection and actions, as a user makes them: the handlers hear them."""
    choices = [("Colours", found["Colours"], 2, "changed Colours 2", "Blue"),
               ("Garden", found["Garden"], 1, "changed Garden Nuts", "Nuts"),
               ("Pages", found["Pages"], 1, "changed Pages Advanced", "Advanced"),
               ("Small", found["Small"], 2, "changed Sizes Large", "Large")]
    for name, control, index, told, chosen in choices:
        events.clear()
        selection = control.querySelection()
        selection.selectChild(index)
        check(f"choosing in {name} through the bus runs its handler", printed(process) == told)
        check(f"{name} reads {chosen!r} chosen", selection.nSelectedChildren == 1 and
              selection.getSelectedChild(0).name == chosen and selection.isChildSelected(index))
        check(f"and is heard changing its selection", events.wait("object:selection-changed", control.name, 0))
    check("the combo box reads its new choice", found["Small"].name == "Large", found["Small"].name)
    garden = found["Garden"]
    fruits = garden.getChildAtIndex(0).queryAction()
    check("a tree's node opens and shuts by one action", fruits.nActions == 1 and fruits.getName(0) == "expand or contract")
    events.clear()
    fruits.doAction(0)
    check("done through the bus the node is heard open", events.wait("object:state-changed:expanded", "Fruits", 1))
    check("and its children are rows below it", wait_for(lambda: garden.childCount == 4)
          and [c.name for c in children(garden)] == ["Fruits", "Apple", "Pear", "Nuts"], garden.childCount)
    for row, hangs_from in [(1, "Fruits"), (0, "Garden")]:
        relations = [r for r in garden.getChildAtIndex(row).getRelationSet()
                     if r.getRelationType() == pyatspi.RELATION_NODE_CHILD_OF]
        check(f"row {row} is a node child of {hangs_from}, which tells its level",
              len(relations) == 1 and relations[0].getTarget(0).name == hangs_from)
    general = found["Pages"].getChildAtIndex(0).queryAction()
    check("a tab has a click", general.nActions == 1 and general.getName(0) == "click")
    general.doAction(0)
    check("clicked through the bus it shows its page", printed(process) == "changed Pages General")


def arrow_through_items(process, found, events, caption):
    """The arrow keys move the focused row; the reader hears the row as GTK's lists tell it."""
    subprocess.run(["xdotool", "mousemove", "--window", window_id(caption), "510", "210"], check=True)
    colours = found["Colours"]
    colours.queryComponent().grabFocus()
    check("the list takes the focus through the bus", focused(events, "Colours"))
    check("and its chosen row with it", wait_for(lambda: "focused" in states(colours.getChildAtIndex(2))))
    for key, told, row, left in [("Down", "changed Colours 3", "Cyan", "Blue"),
                                 ("Down", "changed Colours 4", "Magenta", "Cyan"),
                                 ("Up", "changed Colours 3", "Cyan", "Magenta")]:
        events.clear()
        subprocess.run(["xdotool", "key", key], check=True)
        check(f"{key}: the list's handler hears it", printed(process) == told)
        check(f"{key}: the reader hears {row} focused", focused(events, row))
        check(f"and {left} no longer", events.wait("object:state-changed:focused", left, 0))
        check(f"and the list's active row moves", any(kind == "object:active-descendant-changed" and source == "Colours"
                                                       for kind, source, _ in events.heard), events.heard)
    garden = found["Garden"]
    garden.queryComponent().grabFocus()
    check("the tree takes the focus", focused(events, "Garden"))
    events.clear()
    subprocess.run(["xdotool", "key", "Up"], check=True)
    check("Up: the tree's handler hears it", printed(process) == "changed Garden Pear")
    check("Up: the reader hears the node above focused", focused(events, "Pear"))
    sizes = found["Small"]
    sizes.queryComponent().grabFocus()
    check("the combo box takes the focus", focused(events, "Large"))
    events.clear()
    subprocess.run(["xdotool", "key", "alt+Down"], check=True)
    choices = sizes.getChildAtIndex(0)
    check("Alt+Down: its list shows", wait_for(lambda: "showing" in states(choices)), states(choices))
    check("with its chosen item focused", focused(events, "Large"))
    subprocess.run(["xdotool", "key", "Up"], check=True)
    check("Up: the item above is heard focused", focused(events, "Medium"))
    subprocess.run(["xdotool", "key", "Return"], check=True)
    check("Enter: it is chosen", printed(process) == "changed Sizes Medium")
    check("and the list no longer shows", wait_for(lambda: "showing" not in states(choices)), states(choices))


def many_rows(found):
    many = found["Many"]
    check("a list of 100,000 rows counts them", many.childCount == 100000, many.childCount)
    first, last = many.getChildAtIndex(0), many.getChildAtIndex(99999)
    check("its first row shows", first.name == "Row 0" and "showing" in states(first))
    check("its last is read but does not show", last.name == "Row 99999" and "showing" not in states(last))


def hear_item_changes(process, frame, found, events):
    """Rows coming and going are heard as GTK's are: one by one when few, as one reload when many."""
    buttons = {c.name: c for c in children(frame) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    colours, many = found["Colours"], found["Many"]
    count = colours.childCount
    first = colours.getChildAtIndex(0)
    events.clear()
    buttons["Add colour"].queryAction().doAction(0)
    check("a row added is heard added where it is", events.wait("object:children-changed:add", "Colours", count))
    check("and counted", colours.childCount == count + 1, colours.childCount)
    events.clear()
    buttons["Remove colour"].queryAction().doAction(0)
    check("a row taken away is heard removed", events.wait("object:children-changed:remove", "Colours", 0))
    check("and its object reads as defunct", wait_for(lambda: "defunct" in states(first)), states(first))
    check("the row after it is first now", colours.getChildAtIndex(0).name == "Green", colours.getChildAtIndex(0).name)
    events.clear()
    buttons["Fill many"].queryAction().doAction(0)
    check("a thousand rows added one by one", printed(process) == "changed Many 101000")
    check("are heard as one reload of the list", events.wait("object:visible-data-changed", "Many", 0))
    pump(0.3)
    heard = [kind for kind, source, _ in events.heard if source == "Many"]
    check("and only so", heard == ["object:visible-data-changed"], heard)
    check("the list counts them", many.childCount == 101000, many.childCount)


def items_scenario(program, events):
    """The controls that hold items, read, chosen and moved through as a reader of a GTK window does."""
    process = start([program, "--screen=x11"])
    try:
        app = application("accessible_items", process)
        check("the window of items is on the bus", app is not None)
        if app is None:
            return
        frame = children(app)[0]
        found = {c.name: c for c in children(frame)}
        if not check("its controls are read by name", {"Colours", "Garden", "Pages", "Small", "Many"} <= found.keys(),
                     sorted(found)):
            return
        read_items(found)
        choose_items(process, found, events)
        arrow_through_items(process, found, events, frame.name)
        many_rows(found)
        hear_item_changes(process, frame, found, events)
    finally:
        stop(process)


def main():
    if sys.argv[1] == "--items":
        items_scenario(sys.argv[2], Events())
    elif sys.argv[1] == "--controls":
        controls_scenario(sys.argv[2], sys.argv[3], sys.argv[4], Events())
    elif sys.argv[1] == "--late":
        # A screen reader listens for applications coming and going; the client's view follows them so.
        Events()
        late_scenario(sys.argv[2])
    else:
        demo, program = sys.argv[1], sys.argv[2]
        events = Events()
        demo_scenario(demo)
        clicks_scenario(program, events)
        keyboard_scenario(program, events)
    print(f"{passes} passed, {failures} failed")
    sys.exit(0 if failures == 0 else 1)


main()
