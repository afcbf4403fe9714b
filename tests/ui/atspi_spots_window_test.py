#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The Spots window as a screen reader meets it over a real AT-SPI bus (atspi_session.py): opened
# by F3 with a log named in the settings, fed CQ calls by WSJT-X datagrams on loopback, it is a
# window whose state lines are read with what they say ("Log: ...", "WSJT-X: ...", each after its
# label), and whose table named "Spots" has cells that read the calls and their need ("new one",
# "confirmed"). Skipped (status 77) where Xvfb, the bus launcher or pyatspi is missing.
#   atspi_spots_window_test.py BAZVIK DATA_DIR
import os
import socket
import struct
import sys

sys.dont_write_bytecode = True  # no compiled module beside the sources
import atspi_session  # noqa: E402
from atspi_session import centre, descendants, find, open_from_main, wait_for  # noqa: E402

# One QSO with Japan on 20 m FT8, confirmed through LoTW: the Falklands are a new one, another
# Japanese station on 20 m is confirmed.
LOG = ("<ADIF_VER:5>3.1.4<EOH>\n"
       "<CALL:6>JA1ABC<DXCC:3>339<CQZ:2>25<BAND:3>20M<MODE:3>FT8<QSO_DATE:8>20240302"
       "<LOTW_QSL_RCVD:1>Y<EOR>\n")
NEEDS = {"VP8LP": "new one", "JA1XYZ": "confirmed"}
HEARD = [b"CQ VP8LP GD18", b"CQ JA1XYZ PM95"]

STATUS_TYPE = 1
DECODE_TYPE = 2


def byte_array(data):
    """A QByteArray as QDataStream writes it; None is the null one."""
    if data is None:
        return struct.pack(">I", 0xFFFFFFFF)
    return struct.pack(">I", len(data)) + data


def datagram(kind, body):
    return struct.pack(">III", 0xADBCCBDA, 3, kind) + byte_array(b"WSJT-X") + body


def status(dial_hz):
    """A Status as WSJT-X 2.6 sends it: FT8 on the dial frequency, no DX call."""
    return datagram(STATUS_TYPE, struct.pack(">Q", dial_hz) + byte_array(b"FT8") + byte_array(b"")
                    + byte_array(b"-12") + byte_array(b"FT8") + struct.pack(">???II", True, False,
                                                                             True, 1234, 1500)
                    + byte_array(b"G4ABC") + byte_array(b"IO91") + byte_array(b"")
                    + struct.pack(">?", False) + byte_array(None) + struct.pack(">?BII", False, 0,
                                                                                0, 15)
                    + byte_array(b"Default") + byte_array(None))


def decode(message):
    """A Decode as WSJT-X 2.6 sends it, at 12:34:15."""
    milliseconds = (12 * 3600 + 34 * 60 + 15) * 1000
    return datagram(DECODE_TYPE, struct.pack(">?IidI", True, milliseconds, -7, 0.2, 1200)
                    + byte_array(b"~") + byte_array(message) + struct.pack(">??", False, False))


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def cells(table):
    """The table's rows as lists of the cells' names."""
    shown = table.queryTable()
    return [[shown.getAccessibleAt(row, column).name for column in range(shown.nColumns)]
            for row in range(shown.nRows)]


def read(session, program, data):
    log = os.path.join(session.home, "log.adi")
    with open(log, "w", encoding="ascii") as written:
        written.write(LOG)
    port = free_udp_port()
    session.settings(f"[WSJT-X]\nPort={port}\n[Log]\nFile1={log}\n")
    spots = open_from_main(session, program, data, "F3", "Bazvik Spots")
    if spots is None:
        return 1
    failures = []

    table = find(spots, "table", name="Spots")
    if table is None:
        print("no table named Spots")
        return 1
    sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    with sender:
        sender.sendto(status(14074000), ("127.0.0.1", port))
        for message in HEARD:
            sender.sendto(decode(message), ("127.0.0.1", port))
    listed = wait_for(lambda: len(cells(table)) == len(HEARD) and cells(table))
    if not listed:
        print(f"the table lists {cells(table)}")
        return 1
    header = [table.queryTable().getColumnDescription(column)
              for column in range(table.queryTable().nColumns)]
    print("columns:", header)
    for row in listed:
        print("row:", row)
    for call, need in NEEDS.items():
        row = next((row for row in listed if any(cell.startswith(call) for cell in row)), None)
        if row is None:
            failures.append(f"no row of {call}")
            continue
        if need not in row:
            failures.append(f"{call}: no cell reads {need!r}: {row}")

    if spots.getRoleName() not in ("frame", "window"):  # a window's role, as AT-SPI names it
        failures.append(f"the Spots window's role is {spots.getRoleName()!r}")
    # The state lines: named with what they say, each right after its label.
    nodes = list(descendants(spots))
    log_line = wait_for(lambda: find(spots, "label", starts="Log: "))
    if log_line is None or "1 QSOs" not in log_line.name:
        failures.append(f"no log line read with the log: {log_line.name if log_line else None!r}")
    for title in ("WSJT-X", "Cluster"):
        line = next((i for i, node in enumerate(nodes) if node.getRoleName() == "label"
                     and node.name.startswith(title + ": ")), None)
        if line is None:
            failures.append(f"no {title} line named with what it says")
        elif nodes[line - 1].name != title + ":":
            failures.append(f"{title}: before its line {nodes[line - 1].name!r}")
        else:
            print("state line:", nodes[line].name)

    # Typing in the filter hides rows, which moves the table's current cell; the focus stays in the
    # filter, and the screen reader is told of no cell taking it.
    typed_in = find(spots, "text", starts="Filter")
    if typed_in is None:
        failures.append("no text field named Filter")
    else:
        def type_filter():
            session.input.click(*centre(typed_in))
            session.input.type("vp8")
        stray = [node.name for node in atspi_session.focused_during(type_filter)
                 if node.getRoleName() == "table cell"]
        if stray:
            failures.append(f"typing in the filter told of cells taking the focus: {stray}")
        if len(cells(table)) != 1:
            failures.append(f"the filter left {cells(table)}")

    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(atspi_session.main(read))
