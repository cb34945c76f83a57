#!/usr/bin/env python3
"""Checks that the game's pictures read as what they are.

    check_art.py SOURCE_ROOT

- The burned zombie is ash: its mean colour lies far from the fireproof kind 6 (a dark
  figure, drawn from its parts as the engine stacks them) and from the coal bed tile it dies
  on, and it is grey (no colour of a living kind).
- The menu background holds nothing with a shape of its own that stretching to a screen's shape
  would deform: its top band is the hedge repeated tile by tile (a figure, crate or flame there
  breaks the repetition), and below it lies the even meadow.
- A locked level button leaves its number readable: under the number's box (three quarters of
  the button, where the level select draws the black digits) the picture stays light, so the
  digits keep the contrast they have on an open button; the padlock still shows there.
"""
import os
import sys

from PIL import Image

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..")
TGR = os.path.join(ROOT, "assets", "TileGameResources")
sys.path.insert(0, os.path.join(ROOT, "tools", "assets"))
from make_sprites import TILE_COLUMNS, TILE_INDEX  # noqa: E402  (the tile sheet's own layout)
from make_ui import CALM_TOP  # noqa: E402  (where the free band of the background ends)

TILE = 92
KIND6_PARTS = ["head", "left_arm", "left_arm1", "left_foot", "right_arm", "right_arm1", "right_foot"]
# Euclidean RGB distance of two mean colours that no player mixes up
CLEAR_MARGIN = 80
# the largest mean spread between an ash pixel's channels (grey has none)
GREY_SPREAD = 24
# the darkest the locked button may be under its number (black digits: 0)
LIGHT_UNDER_DIGITS = 130
NUMBER_SHARE = 0.75
# the most that the top band may differ from itself a tile further on, averaged over a tile's
# width (grey levels; the hedge alone differs by about 2, a figure in it by about 28)
BAND_REPEAT = 6
CORNER_SHARE = 0.08

failures = []


def check(ok, message):
    print(("ok: " if ok else "FAIL: ") + message)
    if not ok:
        failures.append(message)


def opaque_pixels(img):
    return [p for p in img.convert("RGBA").getdata() if p[3] > 0]


def mean_colour(img):
    """The alpha-weighted mean RGB of a picture."""
    pixels = opaque_pixels(img)
    weight = sum(p[3] for p in pixels)
    return tuple(sum(p[i] * p[3] for p in pixels) / weight for i in range(3))


def distance(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def luminance(p):
    return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000


def burned_zombie():
    burned = Image.open(os.path.join(TGR, "zombie_burned.png")).convert("RGBA")
    kind6 = Image.new("RGBA", (72, 72))
    for part in KIND6_PARTS:
        kind6.alpha_composite(Image.open(os.path.join(TGR, "zombie6_%s.png" % part)).convert("RGBA"))
    sheet = Image.open(os.path.join(TGR, "tiles.png")).convert("RGBA")
    i = TILE_INDEX["fire_bed"]
    x, y = (i % TILE_COLUMNS) * TILE, (i // TILE_COLUMNS) * TILE
    coal = sheet.crop((x, y, x + TILE, y + TILE))
    ash, dark, bed = mean_colour(burned), mean_colour(kind6), mean_colour(coal)
    shown = lambda c: "(%d, %d, %d)" % tuple(round(v) for v in c)  # noqa: E731
    check(distance(ash, dark) >= CLEAR_MARGIN,
          "burned zombie %s far from kind 6 %s: %.0f" % (shown(ash), shown(dark), distance(ash, dark)))
    check(distance(ash, bed) >= CLEAR_MARGIN,
          "burned zombie %s far from the coal bed %s: %.0f" % (shown(ash), shown(bed), distance(ash, bed)))
    # the body itself (solid pixels), not the soft soot and smoke around it
    body = [p for p in opaque_pixels(burned) if p[3] > 200]
    spread = sum(max(p[:3]) - min(p[:3]) for p in body) / len(body)
    check(spread <= GREY_SPREAD, "burned zombie is grey: channel spread %.1f" % spread)


def locked_button():
    img = Image.open(os.path.join(ROOT, "assets", "levelBtnDis.png")).convert("RGBA")
    w, h = img.size
    margin_x, margin_y = w * (1 - NUMBER_SHARE) / 2, h * (1 - NUMBER_SHARE) / 2
    # A number is as wide or as tall as the box, never both: the box's corners stay free of it
    # (and show the button's rounded frame).
    corner = w * CORNER_SHARE
    values = []
    for y in range(int(margin_y), int(h - margin_y)):
        for x in range(int(margin_x), int(w - margin_x)):
            near_x = min(x - margin_x, w - margin_x - x) < corner
            near_y = min(y - margin_y, h - margin_y - y) < corner
            p = img.getpixel((x, y))
            if p[3] > 0 and not (near_x and near_y):
                values.append(luminance(p))
    check(min(values) >= LIGHT_UNDER_DIGITS,
          "locked button light under its number: darkest %.0f" % min(values))
    check(max(values) - min(values) >= 10, "the padlock shows under the number")


def background():
    img = Image.open(os.path.join(ROOT, "assets", "background.jpg")).convert("L")
    w, h = img.size
    band = int(h * (1 - CALM_TOP))
    pixels = img.load()
    worst, at = 0.0, 0
    columns = []
    for x in range(w - TILE):
        columns.append(sum(abs(pixels[x + TILE, y] - pixels[x, y]) for y in range(band)) / band)
    for x in range(0, len(columns) - TILE, 4):
        window = sum(columns[x:x + TILE]) / TILE
        if window > worst:
            worst, at = window, x
    check(worst <= BAND_REPEAT,
          "background's top band repeats its hedge: worst %.1f at x %d" % (worst, at))


burned_zombie()
locked_button()
background()
sys.exit(1 if failures else 0)
