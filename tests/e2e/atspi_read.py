# Prints what a screen reader gets from the quiz over AT-SPI: each child of its window, one a
# line, as "role<TAB>name", line breaks in names shown as "\n". Run with Debian's /usr/bin/python3.
import sys
import time

import pyatspi


def find_window(app_name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == app_name:
            for window in app:
                if window is not None:
                    return window
    return None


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
    print("window\t" + window.name)
    for child in window:
        print(child.getRoleName() + "\t" + child.name.replace("\n", "\\n"))
    return 0


sys.exit(main())
