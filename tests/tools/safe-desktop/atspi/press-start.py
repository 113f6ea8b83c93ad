"""Finds Sheltrix's "Start" over the accessibility bus by its name and role, presses it
through its action, and sees the start panel's buttons come on screen."""
import os
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../support"))
from atspi_desktop import application  # noqa: E402


def wait_for(find, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    return None


def named(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def main():
    app = wait_for(lambda: application("Sheltrix"))
    if app is None:
        print("Sheltrix never appeared on the accessibility bus")
        return 1
    start = wait_for(lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Start"))
    if start is None:
        print('no push button named "Start"')
        return 1
    music = named(app, pyatspi.ROLE_PUSH_BUTTON, "Open Music Player")
    if music is not None and showing(music):
        print("the start panel was open before Start was pressed")
        return 1
    action = start.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names or not action.doAction(names.index("press")):
        print("Start offers no press action that runs: " + repr(names))
        return 1
    opened = wait_for(
        lambda: (lambda b: b if b is not None and showing(b) else None)(
            named(app, pyatspi.ROLE_PUSH_BUTTON, "Open Music Player")))
    if opened is None:
        print("pressing Start did not open the start panel")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
