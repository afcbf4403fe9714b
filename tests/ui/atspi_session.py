# SPDX-License-Identifier: MIT
# What the AT-SPI tests share: bazvik run under Xvfb in a session bus of its own with the
# accessibility bus launcher, whose sockets go into a runtime folder made for the run (never
# under HOME, where another run could remove them), with a settings folder of its own; the
# accessibility tree read with pyatspi; and keys and the pointer driven through the X server's
# XTEST extension. A test calls main(read) with its reading function; main skips (status 77)
# where Xvfb, the bus launcher or pyatspi is missing.
#   TEST.py BAZVIK DATA_DIR
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
BOUND_SECONDS = 30  # for the display, the bus, a window or a change to come up
INNER = "BAZVIK_ATSPI_SESSION"  # set inside the session bus of the test


def main(read):
    """Runs read(session, program, data) inside a session bus and a display of their own."""
    if len(sys.argv) != 3:
        print(f"Usage: {os.path.basename(sys.argv[0])} BAZVIK DATA_DIR")
        return 2
    program, data = sys.argv[1], sys.argv[2]
    if os.environ.get(INNER):
        return inner(read, program, data)
    return outer(program, data)


def outer(program, data):
    for tool in ("Xvfb", "dbus-run-session"):
        if shutil.which(tool) is None:
            print(f"skipped: {tool} is not installed")
            return SKIP
    if not os.path.exists(LAUNCHER):
        print("skipped: at-spi2-core is not installed")
        return SKIP
    try:
        import pyatspi  # noqa: F401  (only whether it is there)
    except ImportError:
        print("skipped: python3-pyatspi is not installed")
        return SKIP
    # The buses' sockets live in a runtime folder of this run (made private to its owner), so
    # that parallel runs never share or remove each other's.
    with tempfile.TemporaryDirectory(prefix="bazvik-atspi-") as runtime:
        environment = dict(os.environ, **{INNER: "1", "XDG_RUNTIME_DIR": runtime})
        return subprocess.call(["dbus-run-session", "--", sys.executable,
                                os.path.abspath(sys.argv[0]), program, data], env=environment)


def inner(read, program, data):
    with tempfile.TemporaryDirectory() as home:  # the settings folder
        session = Session(home)
        try:
            return read(session, program, data)
        finally:
            session.close()


def start_display():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    return server, ":" + number


class Session:
    """The bus launcher, the display and the program; closed in the reverse order."""

    def __init__(self, home):
        self.home = home
        self.processes = [subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                           stderr=subprocess.DEVNULL)]
        server, self.display = start_display()
        self.processes.append(server)
        self.input = None

    def settings(self, text):
        """Writes the settings file that the program reads at its start."""
        folder = os.path.join(self.home, "bazvik")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "BAZVIK.INI"), "w", encoding="latin-1") as stored:
            stored.write(text)

    def start(self, program, data):
        environment = dict(os.environ, DISPLAY=self.display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_CONFIG_HOME=self.home,
                           XDG_DATA_HOME=os.path.join(self.home, "data"),
                           QT_QPA_PLATFORM="xcb")
        self.processes.append(subprocess.Popen([program], cwd=data, env=environment,
                                               stderr=subprocess.DEVNULL))
        self.input = XInput(self.display)

    def close(self):
        if self.input is not None:
            self.input.close()
        for process in reversed(self.processes):
            process.terminate()
            process.wait()


def wait_for(find):
    """The first true value of find() within the bound, asked every 0.3 s; None when none came."""
    deadline = time.time() + BOUND_SECONDS
    while time.time() < deadline:
        try:
            found = find()
        except Exception:  # noqa: BLE001  (a node that went while it was read: ask again)
            found = None
        if found:
            return found
        time.sleep(0.3)
    return None


def window(title):
    """The top-level window of bazvik with the title, or None."""
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        application = desktop.getChildAtIndex(i)
        if application is None or application.name != "bazvik":
            continue
        for j in range(application.childCount):
            top = application.getChildAtIndex(j)
            if top is not None and top.name == title:
                return top
    return None


def open_from_main(session, program, data, key, title, typed=""):
    """Starts the program, types `typed` into the main window's prefix field and presses `key`;
    the window titled `title` that it opens, or None (said on standard output)."""
    session.start(program, data)
    main = wait_for(lambda: window("Bazvik"))
    if main is None:
        print("no main window came up")
        return None
    session.input.click(*centre(find(main, "text", name="Prefix")))
    if typed:
        session.input.type(typed)
    session.input.key(key)
    opened = wait_for(lambda: window(title))
    if opened is None:
        print(f"no {title} window came up on {key}")
    return opened


def events_during(kind, act, seconds=3):
    """The events of `kind` ("object:state-changed:focused", ...), oldest first, that came while
    act() ran and for `seconds` after it: what a screen reader follows as it happens."""
    import pyatspi
    from gi.repository import GLib
    came = []
    pyatspi.Registry.registerEventListener(came.append, kind)
    try:
        act()
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
        pyatspi.Registry.start()
    finally:
        pyatspi.Registry.deregisterEventListener(came.append, kind)
    return came


def focused_during(act, seconds=3):
    """The nodes that took the focus while act() ran and for `seconds` after it; the only way to
    a popup menu, which is no window of the application's."""
    return [event.source for event in events_during("object:state-changed:focused", act, seconds)
            if event.detail1]


def descendants(node):
    """Every node under `node`, depth first, in the tree's order."""
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name=None, starts=None):
    """The first node under `node` of the role whose name is `name` or starts with `starts`."""
    for child in descendants(node):
        if child.getRoleName() != role:
            continue
        if name is not None and child.name != name:
            continue
        if starts is not None and not child.name.startswith(starts):
            continue
        return child
    return None


def text(node):
    """The text a node shows, read through its text interface."""
    shown = node.queryText()
    return shown.getText(0, shown.characterCount)


def centre(node):
    import pyatspi
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


class XInput:
    """Keys and the pointer through XTEST, as a user's would come. With no window manager the
    keyboard goes to the window under the pointer."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.connection = self.x11.XOpenDisplay(display.encode())
        if not self.connection:
            raise RuntimeError(f"cannot open the display {display}")

    def close(self):
        self.x11.XCloseDisplay(self.connection)

    def _code(self, name):
        return self.x11.XKeysymToKeycode(self.connection, self.x11.XStringToKeysym(name.encode()))

    def key(self, name, *modifiers):
        """Presses and lets go of the key of X keysym `name` ("F2", "Return", "v"), with the
        modifiers' keys ("Shift_L") held."""
        codes = [self._code(modifier) for modifier in modifiers] + [self._code(name)]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.connection, code, True, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.connection, code, False, 0)
        self.x11.XFlush(self.connection)
        time.sleep(0.05)

    def type(self, letters):
        for letter in letters:
            self.key(letter)

    def move(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.connection, -1, x, y, 0)
        self.x11.XFlush(self.connection)
        time.sleep(0.05)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xtst.XTestFakeButtonEvent(self.connection, button, True, 0)
        self.xtst.XTestFakeButtonEvent(self.connection, button, False, 0)
        self.x11.XFlush(self.connection)
        time.sleep(0.05)
