# Prints what a screen reader gets from the quiz over AT-SPI: each child of its window, one a
# line, as "role<TAB>name", line breaks in names shown as "\n". Run with Debian's /usr/bin/python3.
#   atspi_read.py APP               the window as it is
#   atspi_read.py APP press K...    first presses, one after another, the K-th button the window
#                                   shows at that moment, through its press action, as a screen
#                                   reader or voice control does; then prints the window
#   atspi_read.py APP announce K    presses the K-th button and prints how the screen that
#                                   follows announced itself: "notification<TAB>name<TAB>place",
#                                   where place is "outside" (no parent), "listed" (among its
#                                   parent's children) or "unlisted"; or "announcement<TAB>text"
#                                   for an announcement event, which has no object of its own
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib


def find_window(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == app_name:
            for window in app:
                if window is not None:
                    return window
    return None


def buttons(window):
    # Each press changes the screen, so the children are read afresh from the program.
    window.clearCache()
    # The role by its number: its name differs between releases of the library.
    return [child for child in window if child is not None and child.getRole() == Atspi.Role.PUSH_BUTTON]


def role_name(accessible):
    # Buttons by their role number, which every release shares, under the name the older
    # releases give it: at-spi2-core 2.56 renamed "push button" to "button", in its display
    # name and its enumeration alike. No other role the quiz shows has changed its name.
    if accessible.getRole() == Atspi.Role.PUSH_BUTTON:
        return "push button"
    return accessible.getRoleName()


def press(window, k):
    shown = buttons(window)
    if not 1 <= k <= len(shown):
        print("no button", k, "of", len(shown), file=sys.stderr)
        return False
    action = shown[k - 1].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name.lower() == "press":
            return action.doAction(i)
    print("button", shown[k - 1].name, "offers", names, "and no press", file=sys.stderr)
    return False


def place(accessible):
    parent = accessible.parent
    if parent is None:
        return "outside"
    parent.clearCache()
    return "listed" if any(child == accessible for child in parent) else "unlisted"


def announce(window, app_name, k):
    heard = []

    def on_event(event):
        if heard or event.host_application is None or event.host_application.name != app_name:
            return
        if event.type.startswith("object:announcement"):
            heard.append("announcement\t" + str(event.any_data))
        elif event.detail1 and event.source.getRole() == Atspi.Role.NOTIFICATION:
            heard.append("notification\t" + event.source.name + "\t" + place(event.source))
        else:
            return
        pyatspi.Registry.stop()

    def give_up():
        pyatspi.Registry.stop()
        return False

    def press_once():
        if not press(window, k):
            pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing", "object:announcement")
    GLib.idle_add(press_once)
    GLib.timeout_add_seconds(30, give_up)
    pyatspi.Registry.start()
    if not heard:
        print("the screen announced nothing within 30 s", file=sys.stderr)
        return 1
    print(heard[0])
    return 0


def main():
    window = None
    for _ in range(100):
        window = find_window(sys.argv[1])
        if window is not None and window.childCount > 0:
            break
        time.sleep(0.1)
    if window is None:
        print("no window of", sys.argv[1], "on the accessibility bus", file=sys.stderr)
        return 1
    if len(sys.argv) > 3 and sys.argv[2] == "announce":
        return announce(window, sys.argv[1], int(sys.argv[3]))
    if len(sys.argv) > 2 and sys.argv[2] == "press":
        for k in sys.argv[3:]:
            if not press(window, int(k)):
                return 1
        window.clearCache()
    print("window\t" + window.name)
    for child in window:
        print(role_name(child) + "\t" + child.name.replace("\n", "\\n"))
    return 0


sys.exit(main())
