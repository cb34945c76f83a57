"""Packs the small pictures a level draws into one atlas, so that a level frame
binds few textures: assets/atlases/level.png and its index assets/atlases/level.atlas.

Each picture keeps its exact pixels; around it lies a gutter of GUTTER pixels that repeat its
edge pixels, so that a renderer sampling just outside a picture (linear filtering, or SDL's
software renderer at a picture's right and bottom edge) sees what it saw in the picture's own
texture. The index has one line per picture: "name x y width height" in pixels of the atlas,
names as the game asks for them. The engine draws a picture from the atlas whenever the
picture it is asked for is the one beside the atlas (a picture found first in a folder of
--assets is drawn from its own file).

Runs after the pictures are made (build_all.py); the output is deterministic.
"""
import os
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from common import ASSETS, save_png  # noqa: E402

GUTTER = 2
# Widest atlas: with the one column and row the engine adds, 1024 texels.
MAX_WIDTH = 1023
# Pictures of the level that are drawn whole and often: the figures, hazards, coins, the
# start circles and the pause map's dots. Tile sets are drawn from their own texture (one
# batch per layer), the blood overlay is as large as a screen.
FOLDER = "TileGameResources"
LEFT_OUT = {"tiles.png", "meta_tiles.png", "blood.png"}
EXTRA = ["map_dot.png", "zombie_dot.png"]


def pictures():
    names = sorted(FOLDER + "/" + f for f in os.listdir(os.path.join(ASSETS, FOLDER))
                   if f.endswith(".png") and f not in LEFT_OUT)
    return names + EXTRA


def shelves(sizes):
    """Places the pictures (largest first) on shelves; returns {name: (x, y)} and the size."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], -sizes[n][0], n))
    places, x, y, shelf, width = {}, 0, 0, 0, 0
    for name in order:
        w, h = sizes[name][0] + 2 * GUTTER, sizes[name][1] + 2 * GUTTER
        if x + w > MAX_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x + GUTTER, y + GUTTER)
        x += w
        shelf = max(shelf, h)
        width = max(width, x)
    return places, (width, y + shelf)


def extruded(img):
    """The picture with GUTTER pixels of its edges repeated around it."""
    w, h = img.size
    out = Image.new("RGBA", (w + 2 * GUTTER, h + 2 * GUTTER), (0, 0, 0, 0))
    out.paste(img, (GUTTER, GUTTER))
    for i in range(GUTTER):
        out.paste(img.crop((0, 0, w, 1)), (GUTTER, i))
        out.paste(img.crop((0, h - 1, w, h)), (GUTTER, GUTTER + h + i))
    left = out.crop((GUTTER, 0, GUTTER + 1, h + 2 * GUTTER))
    right = out.crop((GUTTER + w - 1, 0, GUTTER + w, h + 2 * GUTTER))
    for i in range(GUTTER):
        out.paste(left, (i, 0))
        out.paste(right, (GUTTER + w + i, 0))
    return out


def build():
    images = {n: Image.open(os.path.join(ASSETS, n)).convert("RGBA") for n in pictures()}
    places, size = shelves({n: img.size for n, img in images.items()})
    atlas = Image.new("RGBA", size, (0, 0, 0, 0))
    lines = []
    for name in sorted(images):
        img = images[name]
        x, y = places[name]
        atlas.paste(extruded(img), (x - GUTTER, y - GUTTER))
        lines.append("%s %d %d %d %d" % (name, x, y, img.size[0], img.size[1]))
    save_png(atlas, "atlases/level.png")
    with open(os.path.join(ASSETS, "atlases", "level.atlas"), "w") as f:
        f.write("# picture x y width height, in pixels of atlases/level.png\n")
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    build()
