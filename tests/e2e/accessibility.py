"""The card form as a screen reader reads it over AT-SPI, and what its actions do.

accessibility.py OUTPUT_DIR; the program runs with the accessibility bus on.
"""
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

OUT = sys.argv[1]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail(what)


def program():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "Settings":
            # Every question goes to the program: what it says now, not what was cached.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def nodes(root):
    """Every node under root, root included, depth first."""
    found = [root]
    for i in range(root.get_child_count()):
        child = root.get_child_at_index(i)
        if child is not None:
            found.extend(nodes(child))
    return found


def window(app, title):
    for i in range(app.get_child_count()):
        w = app.get_child_at_index(i)
        if w is not None and w.get_name() == title and w.get_state_set().contains(Atspi.StateType.VISIBLE):
            return w
    return None


def named(root, name, role=None):
    return [n for n in nodes(root) if n.get_name() == name and (role is None or n.get_role_name() == role)]


def one(root, name, role=None):
    found = named(root, name, role)
    if len(found) != 1:
        fail("expected one %s named %r, found %d" % (role or "node", name, len(found)))
    return found[0]


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def actions(node):
    # The binding knows the action's name only under its older, deprecated method name.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return [node.get_action_name(i) for i in range(node.get_n_actions())]


def run_action(node, action):
    names = [a.lower() for a in actions(node)]
    if action.lower() not in names:
        fail("%r offers no action %r, only %r" % (node.get_name(), action, actions(node)))
    node.do_action(names.index(action.lower()))


def screen_pixel(x, y):
    """The colour on the screen at a point, as RRGGBB."""
    subprocess.run(["import", "-window", "root", OUT + "/screen.png"], check=True)
    out = subprocess.run(["convert", OUT + "/screen.png", "-format", "%%[hex:p{%d,%d}]" % (x, y), "info:"],
                         check=True, capture_output=True, text=True)
    return out.stdout.strip().upper()[:6]


def drawn_closed(jumper):
    """Whether the screen shows the jumper closed: its middle is the shunt's maroon, not the grey base."""
    e = jumper.get_extents(Atspi.CoordType.SCREEN)
    colour = screen_pixel(e.x + e.width // 2, e.y + e.height // 2)
    if colour not in ("800000", "808080"):
        fail("%r shows %s in its middle, neither shunt nor base" % (jumper.get_name(), colour))
    return colour == "800000"


app = wait_for("the program is not on the accessibility bus", program)
card = wait_for("no Setup window on the bus", lambda: window(app, "Setup"))

# The header, the board and the circles by title, each with its action.
wait_for("no header label", lambda: named(card, "RX-4408 Series Settings Program", "label"))
board = one(card, "RX-4408 Series card", "image")
if "Yellow circles" not in board.get_description():
    fail("the board does not say what its circles mean: %r" % board.get_description())
titles = {"Base Address": 1, "IRQ Level": 3, "Manual Filter Selection": 1, "Upgrade Connector": 2}
BUTTONS = ("push button", "toggle button")


def circles_named(title):
    return [n for n in named(card, title) if n.get_role_name() in BUTTONS]


for title, count in titles.items():
    circles = circles_named(title)
    if len(circles) != count:
        fail("%d circles named %r, not %d" % (len(circles), title, count))
    for circle in circles:
        if [a.lower() for a in actions(circle)] != ["press"]:
            fail("circle %r has the actions %r" % (title, actions(circle)))
print("tree: header, board and %d circles" % sum(titles.values()))

# A circle's action opens its popup, pinned.
base_circle = circles_named("Base Address")[0]
run_action(base_circle, "Press")
popup = wait_for("Press on Base Address opened no popup", lambda: window(app, "Base Address"))
wait_for("the Base Address circle is not checked while pinned", lambda: checked(base_circle))
time.sleep(0.5)

# The eight address jumpers, as drawn: 300 closes A 2 to A 7.
for n in range(2, 10):
    jumper = one(popup, "A %d" % n, "check box")
    if checked(jumper) != (n <= 7):
        fail("A %d reads %s" % (n, "closed" if checked(jumper) else "open"))
    if drawn_closed(jumper) != checked(jumper):
        fail("A %d is drawn otherwise than it reads" % n)
print("address jumpers read and drawn as 300")

# A jumper's action rewrites the base address.
run_action(one(popup, "A 5", "check box"), "Toggle")
edit = [n for n in nodes(popup) if n.get_role_name() == "text" and "Text" in n.get_interfaces()][0]


def address():
    return Atspi.Text.get_text(edit, 0, -1)


wait_for("A 5 did not rewrite the address", lambda: address() == "320")
print("A 5 toggled: address 320")

# A screen reader's toggle of "Filter 3" closes its jumper.
run_action(circles_named("Manual Filter Selection")[0], "Press")
filters = wait_for("no filter popup", lambda: window(app, "Manual Filter Selection"))
time.sleep(0.5)
box = one(filters, "Filter 3", "check box")
run_action(box, "Toggle")
f3 = one(filters, "F 3", "check box")
wait_for("the toggle of Filter 3 left F 3 open", lambda: checked(f3))
if not checked(box):
    fail("Filter 3 is not ticked")
time.sleep(0.3)
if not drawn_closed(f3):
    fail("F 3 reads closed but is drawn open")
print("Filter 3 toggled: F 3 closed")
