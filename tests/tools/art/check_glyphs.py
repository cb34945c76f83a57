#!/usr/bin/env python3
"""Checks that the menu font draws every character of the texts kept in code: the desktop
stand-in's own texts and the player's guide, in all fourteen languages (a missing glyph would
show as an empty box).

    check_glyphs.py SOURCE_ROOT
"""
import os
import re
import sys

from fontTools.ttLib import TTFont

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..")
TABLES = [os.path.join(ROOT, "desktop", "StandInTexts.cpp"), os.path.join(ROOT, "game", "level", "GuideTexts.cpp")]
FONT = os.path.join(ROOT, "assets", "fonts", "menu.ttf")

cmap = TTFont(FONT).getBestCmap()
missing = {}
for table in TABLES:
    with open(table, encoding="utf-8") as f:
        for literal in re.findall(r'"((?:[^"\\]|\\.)*)"', f.read()):
            for ch in literal:
                if ord(ch) >= 0x20 and ord(ch) not in cmap:
                    missing.setdefault(os.path.basename(table), set()).add(ch)
for table, chars in sorted(missing.items()):
    print("FAIL: %s: no glyph for %s" % (table, " ".join("%s (U+%04X)" % (c, ord(c)) for c in sorted(chars))))
if not missing:
    print("ok: the menu font draws every character of %s" % ", ".join(os.path.basename(t) for t in TABLES))
sys.exit(1 if missing else 0)
