#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The map window as a screen reader meets it over a real AT-SPI bus (atspi_session.py): opened by
# F2 after "vk6" was typed, its map is a picture named "Map" whose description says the target and
# its paths; the panel's labels come just before their fields, which read the target; the pointer
# readout is named with what it shows; the arrow keys move a bearing that the readout and the
# description follow, and Enter turns there, which the status bar's description tells (here a
# refusal: nothing listens at the rotator's address). Skipped (status 77) where Xvfb, the bus
# launcher or pyatspi is missing.
#   atspi_map_window_test.py BAZVIK DATA_DIR
import socket
import sys

sys.dont_write_bytecode = True  # no compiled module beside the sources
import atspi_session  # noqa: E402
from atspi_session import centre, descendants, find, open_from_main, text, wait_for  # noqa: E402

# The bundled cty.dat places VK6 at Perth's call area, in Australia; from the default home
# (34.517 N, 118.017 W) the short path leaves at 260 degrees.
DESCRIPTION_START = "target VK6 (Australia), short path 260 degrees 8201 miles, long path 80 degrees"
PANEL = {"Entity": "Australia", "Prefix": "VK", "Short path": "260\u00b0  8201 mi  13199 km"}


def closed_port():
    """A loopback port nothing listens on (bound and let go)."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def check(failures, ok, what):
    if not ok:
        failures.append(what)


def read(session, program, data):
    session.settings(f"[Rotator]\nAddress=127.0.0.1:{closed_port()}\n")
    map_window = open_from_main(session, program, data, "F2", "Bazvik Map", typed="vk6")
    if map_window is None:
        return 1
    failures = []

    view = wait_for(lambda: find(map_window, "image", name="Map"))
    if view is None:
        print("no picture named Map in the map window")
        return 1
    described = wait_for(lambda: view.description.startswith(DESCRIPTION_START) and view.description)
    check(failures, described, f"the map's description {view.description!r}")
    print("the map:", view.description)

    # Each field comes right after its label, and reads its text.
    nodes = list(descendants(map_window))
    for name, shown in PANEL.items():
        field = next((i for i, node in enumerate(nodes)
                      if node.getRoleName() == "text" and node.name == name), None)
        if field is None:
            failures.append(f"no field {name}")
            continue
        label = nodes[field - 1]
        check(failures, label.getRoleName() == "label" and label.name == name + ":",
              f"{name}: before it {label.getRoleName()} {label.name!r}")
        check(failures, text(nodes[field]) == shown, f"{name} reads {text(nodes[field])!r}")

    # The pointer readout, named with what it shows when the mouse is over the map.
    x, y = centre(view)
    extents_width = view.queryComponent().getExtents(0).width
    session.input.move(x + extents_width // 5, y)
    pointer = wait_for(lambda: find(map_window, "label", starts="Pointer: "))
    check(failures, pointer is not None, "no readout named Pointer: ... under the mouse")
    if pointer is not None:
        check(failures, "\u00b0  " in pointer.name and " mi  " in pointer.name,
              f"the readout is named {pointer.name!r}")
        print("the readout:", pointer.name)

    # The keys: the map takes the focus, Right shows the bearing (the short path's), Right again
    # moves it a degree, Enter turns there.
    view.queryComponent().grabFocus()
    session.input.key("Right")
    session.input.key("Right")
    moved = wait_for(lambda: find(map_window, "label", name="Pointer: 261\u00b0"))
    check(failures, moved is not None, "the readout does not say the bearing 261\u00b0")
    check(failures, wait_for(lambda: view.description.startswith("bearing 261 degrees; target VK6")),
          f"the map's description after the keys: {view.description!r}")
    status = find(map_window, "status bar")
    # What a screen reader hears: the status bar's description changing as the turn goes.
    heard = atspi_session.events_during("object:property-change:accessible-description",
                                        lambda: session.input.key("Return"), seconds=5)
    said = [event.source.description for event in heard if event.source == status]
    print("the status bar said:", said)
    check(failures, any("did not turn the antenna to 261 degrees" in text for text in said),
          f"the status bar's description: {status.description!r}")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(atspi_session.main(read))
