"""Starts Orvalis on a scan and reads its main window over the accessibility bus while the
scan runs, as a screen reader does: the window is a frame, the scan's progress bar has its
name and tells its value up to all of the files counted, no list goes
unnamed, and the closing report is a dialog.

Arguments: the number of files the tree holds, then the program and its arguments."""
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../support"))
from atspi_desktop import application  # noqa: E402


def windows(app, roles):
    found = []
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.getRole() in roles:
            found.append(window)
    return found


class Watch:
    """What the screen reader heard: each value the progress bar told, until the report."""

    def __init__(self):
        self.values = []
        self.report = None

    def on_value(self, event):
        if event.source.getRole() == pyatspi.ROLE_PROGRESS_BAR:
            value = event.source.queryValue()
            self.values.append((int(value.currentValue), int(value.maximumValue)))

    def look_for_report(self):
        app = application("Orvalis")
        if app is not None:
            self.report = next(iter(windows(app, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT))), None)
        if self.report is not None:
            pyatspi.Registry.stop()
            return False
        return True


def main():
    files = int(sys.argv[1])
    watch = Watch()
    pyatspi.Registry.registerEventListener(watch.on_value, "object:property-change:accessible-value")
    scanner = subprocess.Popen(sys.argv[2:])
    try:
        GLib.timeout_add(200, watch.look_for_report)
        GLib.timeout_add_seconds(120, pyatspi.Registry.stop)
        pyatspi.Registry.start()
        return judge(watch, files)
    finally:
        scanner.kill()
        scanner.wait()


def judge(watch, files):
    failures = []
    if watch.report is None:
        print("no report dialog within two minutes")
        return 1
    app = application("Orvalis")
    frames = [w for w in windows(app, (pyatspi.ROLE_FRAME,)) if w.name.startswith("Orvalis Antivirus")]
    if not frames:
        print("no frame named Orvalis Antivirus among the windows: "
              + repr([(w.getRoleName(), w.name) for w in windows(app, range(200))]))
        return 1
    main_window = frames[0]

    bar = pyatspi.findDescendant(main_window, lambda a: a.getRole() == pyatspi.ROLE_PROGRESS_BAR)
    if bar is None:
        print("no progress bar in the main window")
        return 1
    if bar.name != "Progress":
        failures.append("the progress bar is named %r" % bar.name)
    if bar.description != "100%":
        failures.append("the bar's text after the scan is %r" % bar.description)
    value = bar.queryValue()
    if (int(value.currentValue), int(value.maximumValue)) != (files, files):
        failures.append("the bar stands at %d of %d" % (value.currentValue, value.maximumValue))
    # A screen reader asks for the value when the event reaches it, by which time a fast scan
    # may be over: each event it hears reads the bar as it stands then, so only the last value
    # is sure to be heard. The steps on the way are held by the window's own test.
    if (files, files) not in watch.values:
        failures.append("%d of %d was never told: %r" % (files, files, watch.values))

    lists = pyatspi.findAllDescendants(
        main_window, lambda a: a.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST))
    if not lists:
        failures.append("no list found in the main window")
    for each in lists:
        if each.getState().contains(pyatspi.STATE_VISIBLE) and not each.name.strip():
            failures.append("a %s without a name" % each.getRoleName())

    for failure in failures:
        print(failure)
    print("values told: %d, %d failed" % (len(watch.values), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
