#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The main window as a screen reader meets it over a real AT-SPI bus: bazvik runs under Xvfb in a
# session bus of its own with the accessibility bus launcher, and its fields are read from the
# accessibility tree, which must give them in reading order: prefix, key, country, heading,
# distance, CQ zone. Skipped (status 77) where Xvfb, the bus launcher or pyatspi is missing.
#   atspi_reading_order_test.py BAZVIK DATA_DIR
"""Usage: atspi_reading_order_test.py BAZVIK DATA_DIR"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
EXPECTED = ["Prefix", "Country key", "Country", "Heading", "Distance", "CQ Zone"]
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
BOUND_SECONDS = 30  # for the display, the bus and the window to come up
INNER = "BAZVIK_ATSPI_SESSION"  # set inside the session bus of the test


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
    inner_environment = dict(os.environ, **{INNER: "1"})
    return subprocess.call(["dbus-run-session", "--", sys.executable, __file__, program, data],
                           env=inner_environment)


def start_display():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    return server, ":" + number


def inner(program, data):
    with tempfile.TemporaryDirectory() as home:  # an empty settings folder
        return read_fields(program, data, home)


def read_fields(program, data, home):
    processes = []
    try:
        processes.append(subprocess.Popen([LAUNCHER, "--launch-immediately"],
                                          stderr=subprocess.DEVNULL))
        server, display = start_display()
        processes.append(server)
        environment = dict(os.environ, DISPLAY=display, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_CONFIG_HOME=home, QT_QPA_PLATFORM="xcb")
        processes.append(subprocess.Popen([program], cwd=data, env=environment,
                                          stderr=subprocess.DEVNULL))
        import pyatspi
        deadline = time.time() + BOUND_SECONDS
        fields = []
        while time.time() < deadline and fields != EXPECTED:
            time.sleep(0.3)
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                application = desktop.getChildAtIndex(i)
                if application is None or application.name != "bazvik":
                    continue
                for j in range(application.childCount):
                    window = application.getChildAtIndex(j)
                    if window is None or window.name != "Bazvik":
                        continue
                    fields = [window.getChildAtIndex(k).name for k in range(window.childCount)
                              if window.getChildAtIndex(k).getRoleName() == "text"]
        if fields != EXPECTED:
            print(f"fields read: {fields}\nexpected:    {EXPECTED}")
            return 1
        print("fields in reading order:", ", ".join(fields))
        return 0
    finally:
        for process in reversed(processes):
            process.terminate()
            process.wait()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    if os.environ.get(INNER):
        sys.exit(inner(sys.argv[1], sys.argv[2]))
    sys.exit(outer(sys.argv[1], sys.argv[2]))
