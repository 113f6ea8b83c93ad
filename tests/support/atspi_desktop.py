"""What the accessibility bus shows of the desktop, for the scripts that read a program
over it as a screen reader would."""
import pyatspi


def application(name):
    """The running application of that name on the bus, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None
