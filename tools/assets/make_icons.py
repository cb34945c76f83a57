#!/usr/bin/env python3
"""The program icon of the desktop package, in every size of the hicolor theme.

A zombie head over a hero head on a round tile of grass and river, drawn once
at 256 x 256 in the same supersampled style as the menu buttons and shrunk for
each size (each size is drawn afresh, so small icons stay crisp).

    python3 tools/assets/make_icons.py

Writes desktop/icons/hicolor/<N>x<N>/apps/morvanta.png.
"""
import os

from common import ROOT, Canvas, save_png

ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICON_ROOT = os.path.join(ROOT, "desktop", "icons")
SPACE = 256.0  # the icon is drawn in a 256 x 256 space

GRASS = (92, 168, 76, 255)
GRASS_DARK = (60, 122, 52, 255)
RIVER = (64, 140, 220, 255)
ZOMBIE_SKIN = (128, 176, 102, 255)
HERO_SKIN = (240, 196, 150, 255)
HERO_HAIR = (90, 56, 30, 255)
EYE = (250, 240, 90, 255)
DARK = (34, 26, 30, 255)


def _head(cv, k, cx, cy, r, skin, zombie):
    cv.circle(k * cx, k * cy, k * (r + 6), DARK)
    cv.circle(k * cx, k * cy, k * r, skin)
    if zombie:
        for dx in (-0.38, 0.38):
            cv.circle(k * (cx + dx * r), k * (cy - 0.12 * r), k * 0.2 * r, DARK)
            cv.circle(k * (cx + dx * r), k * (cy - 0.12 * r), k * 0.11 * r, EYE)
        cv.line([(k * (cx - 0.4 * r), k * (cy + 0.45 * r)), (k * (cx + 0.4 * r), k * (cy + 0.35 * r))],
                DARK, k * 0.12 * r)
    else:
        cv.ellipse(k * cx, k * (cy - 0.45 * r), k * 0.9 * r, k * 0.5 * r, HERO_HAIR)
        for dx in (-0.35, 0.35):
            cv.circle(k * (cx + dx * r), k * (cy + 0.05 * r), k * 0.12 * r, DARK)


def icon(size):
    """The icon at `size` x `size` pixels."""
    cv = Canvas(size, size)
    k = size / SPACE
    cv.rounded_rect(k * 8, k * 8, k * 248, k * 248, k * 48, DARK)
    cv.rounded_rect(k * 16, k * 16, k * 240, k * 240, k * 42, GRASS)
    cv.polygon([(k * 16, k * 186), (k * 240, k * 132), (k * 240, k * 176), (k * 16, k * 230)], RIVER)
    cv.circle(k * 70, k * 70, k * 14, GRASS_DARK)
    cv.circle(k * 200, k * 212, k * 10, GRASS_DARK)
    _head(cv, k, 92, 150, 44, HERO_SKIN, zombie=False)
    _head(cv, k, 160, 96, 58, ZOMBIE_SKIN, zombie=True)
    return cv.result()


def build():
    for size in ICON_SIZES:
        rel = os.path.join("hicolor", "%dx%d" % (size, size), "apps", "morvanta.png")
        save_png(icon(size), rel, root=ICON_ROOT)


if __name__ == "__main__":
    build()
