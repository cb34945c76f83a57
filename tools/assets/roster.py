"""The zombie roster of the levels: object name and zombie kind of each row,
in placement order. Level L uses the first 2L + 4 rows.

The one table is game/level/enemy_roster.txt, which the game compiles in;
this module reads it for the asset tools and the test fixtures."""

import os
import re

# One row: the object name and the kind, parted by one space (as the build reads it).
ROW = re.compile(r"^([A-Za-z][A-Za-z0-9_]*) ([1-6])$")

ROSTER_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "level",
                           "enemy_roster.txt")


def read_roster(path=ROSTER_FILE):
    """The rows of a roster file as (object name, kind) pairs; a line that is
    not a row raises ValueError naming the file and the line."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            row = ROW.match(line)
            if row is None:
                raise ValueError("%s:%d: not a roster row (object name, kind 1 to 6): %r" %
                                 (path, number, line))
            rows.append((row.group(1), int(row.group(2))))
    return rows


ROSTER = read_roster()
