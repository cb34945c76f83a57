#!/usr/bin/env python3
"""The asset tools read the zombie roster from the game's own table: comments
and blank lines are skipped, and a line that is not a row is refused with the
file and the line number, never read as a row."""
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tools", "assets"))
import roster  # noqa: E402


def rows_of(text):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(text)
    try:
        return roster.read_roster(f.name), f.name
    except ValueError as e:
        return e, f.name
    finally:
        os.unlink(f.name)


def main():
    failures = []
    rows, _ = rows_of("# a comment\n\nEnemy0Position 1\n  Enemyx1Position 6  \n")
    if rows != [("Enemy0Position", 1), ("Enemyx1Position", 6)]:
        failures.append("comments and blank lines: got %r" % (rows,))
    for bad, line in [("Enemy0Position 1\nEnemy00Position 7\n", 2), ("Enemy0Position\n", 1),
                      ("Enemy0Position one\n", 1), ("Enemy0Position 1 2\n", 1),
                      ("Enemy0Position  2\n", 1), ("Enemy-0 1\n", 1)]:
        got, path = rows_of(bad)
        if not isinstance(got, ValueError) or ("%s:%d:" % (path, line)) not in str(got):
            failures.append("%r should be refused at line %d, got %r" % (bad, line, got))
    if len(roster.ROSTER) != 32 or roster.ROSTER[9] != ("Enemyx3Position", 5):
        failures.append("the game's table reads as %r" % (roster.ROSTER,))
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
