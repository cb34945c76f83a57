"""The zombie roster of the levels: object name and zombie kind of each row,
in placement order. Level L uses the first 2L + 4 rows.

The one table is game/level/enemy_roster.txt, which the game compiles in;
this module reads it for the asset tools and the test fixtures."""

import os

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
            fields = line.split(" ")
            if len(fields) != 2 or not fields[1].isdigit() or not 1 <= int(fields[1]) <= 6:
                raise ValueError("%s:%d: not a roster row (object name, kind 1 to 6): %r" %
                                 (path, number, line))
            rows.append((fields[0], int(fields[1])))
    return rows


ROSTER = read_roster()
