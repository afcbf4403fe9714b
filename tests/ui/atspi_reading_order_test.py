#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The main window as a screen reader meets it over a real AT-SPI bus (atspi_session.py): its
# fields must come in reading order (prefix, key, country, heading, distance, CQ zone), and its
# system menu's items are named without their keys, which they carry as key bindings ("Map" with
# F2, "Close" with Alt+F4). Skipped (status 77) where Xvfb, the bus launcher or pyatspi is
# missing.
#   atspi_reading_order_test.py BAZVIK DATA_DIR
import sys

sys.dont_write_bytecode = True  # no compiled module beside the sources
import atspi_session  # noqa: E402
from atspi_session import find, wait_for, window  # noqa: E402

EXPECTED = ["Prefix", "Country key", "Country", "Heading", "Distance", "CQ Zone"]
EXPECTED_KEYS = {"Map": "F2", "Spots": "F3", "Close": "Alt+F4"}


def fields_of(main):
    return [main.getChildAtIndex(k).name for k in range(main.childCount)
            if main.getChildAtIndex(k).getRoleName() == "text"]


def open_menu(session, main):
    """The system menu, opened by Shift+F10 once a click in the prefix field made the window
    active, and its first item chosen by Down; a popup menu is met through its focused item."""
    session.input.click(*atspi_session.centre(find(main, "text", name="Prefix")))

    def open_and_enter():
        session.input.key("F10", "Shift_L")
        session.input.key("Down")
    for node in atspi_session.focused_during(open_and_enter):
        if node.getRoleName() == "menu item" and node.parent is not None:
            return node.parent
    return None


def read(session, program, data):
    session.start(program, data)
    main = wait_for(lambda: window("Bazvik"))
    if main is None:
        print("no main window came up")
        return 1
    fields = wait_for(lambda: fields_of(main) == EXPECTED and fields_of(main)) or fields_of(main)
    if fields != EXPECTED:
        print(f"fields read: {fields}\nexpected:    {EXPECTED}")
        return 1
    print("fields in reading order:", ", ".join(fields))

    menu = open_menu(session, main)
    if menu is None:
        print("no system menu came up on Shift+F10")
        return 1
    failures = 0
    for name, keys in EXPECTED_KEYS.items():
        item = find(menu, "menu item", name=name)
        if item is None:
            print(f"no menu item named {name!r}")
            failures += 1
            continue
        action = item.queryAction()
        bound = [action.getKeyBinding(i) for i in range(action.nActions)]
        if keys not in bound:
            print(f"{name}: key bindings {bound}, expected {keys}")
            failures += 1
    named = [menu.getChildAtIndex(i).name for i in range(menu.childCount)
             if menu.getChildAtIndex(i).getRoleName() == "menu item"]
    if any("\t" in name for name in named):
        print(f"menu items named with a tab: {named}")
        failures += 1
    session.input.key("Escape")
    if failures == 0:
        print("system menu:", ", ".join(named))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(atspi_session.main(read))
