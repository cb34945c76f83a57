"""Overview pictures for the docs: docs/contact_sheet.png and docs/levels/level_N.png.

The level overviews are rendered from the TMX files themselves (tile images, hazards,
coins, the hero at the start and every zombie at its tile), at half size.
"""
import os
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw, ImageFont

from common import ASSETS, BOLD_FONT, DOCS, TGR, TILE, save_png

ROOT_DOCS = DOCS


def load(rel):
    return Image.open(os.path.join(ASSETS, rel)).convert("RGBA")


def figure(kind, model=1):
    """Assemble a figure at rest from the committed part images, as the game stacks them."""
    img = load("TileGameResources/zombie1.png")
    if kind == 0:
        names = ["player_right_foot_%d" % model, "player_left_foot_%d" % model, "player_right_arm",
                 "player_left_arm", "player_right_arm1", "player_left_arm1", "player_head"]
    else:
        names = ["zombie%d_%s" % (kind, p) for p in
                 ("right_foot", "left_foot", "right_arm", "left_arm", "right_arm1", "left_arm1", "head")]
    for n in names:
        img = Image.alpha_composite(img, load("TileGameResources/%s.png" % n))
    return img


def label(draw, xy, text, size=18, fill=(255, 255, 255, 255)):
    f = ImageFont.truetype(BOLD_FONT, size)
    draw.text(xy, text, font=f, fill=fill, anchor="mm", stroke_width=2, stroke_fill=(0, 0, 0, 255))


def contact_sheet():
    W = 1500
    sheet = Image.new("RGBA", (W, 1300), (70, 74, 86, 255))
    d = ImageDraw.Draw(sheet)
    grass = load("TileGameResources/tiles.png").crop((0, 0, TILE, TILE)).resize((184, 184))
    # row 1: figures at rest, twice their size
    figs = [(0, 1, "hero 1"), (0, 2, "hero 2"), (0, 3, "hero 3")] + [(k, 1, "zombie %d" % k) for k in range(1, 7)]
    for i, (k, m, name) in enumerate(figs):
        x = 20 + i * 162
        sheet.alpha_composite(grass.crop((0, 0, 150, 150)), (x, 20))
        f = figure(k, m).resize((144, 144), Image.LANCZOS)
        sheet.alpha_composite(f, (x + 3, 23))
        label(d, (x + 75, 185), name)
    # row 2: deaths, hazards, coin, rings
    y = 215
    items = [("zombie_burned", 144), ("zombie_blood", 144), ("zombie_blood1", 144), ("fire", 120), ("wave", 80),
             ("coin", 96), ("circle_1", 150), ("circle_2", 150)]
    x = 20
    for name, size in items:
        sheet.alpha_composite(grass.crop((0, 0, 150, 150)), (x, y))
        img = load("TileGameResources/%s.png" % name)
        if name == "zombie_blood1":
            img = Image.alpha_composite(Image.alpha_composite(load("TileGameResources/zombie_blood.png"),
                                                              figure(2)), img)
        img.thumbnail((size, size), Image.LANCZOS) if img.width > size else None
        if img.width < size and name in ("zombie_burned", "zombie_blood", "wave", "coin"):
            img = img.resize((size, int(size * img.height / img.width)), Image.LANCZOS)
        sheet.alpha_composite(img, (x + 75 - img.width // 2, y + 75 - img.height // 2))
        label(d, (x + 75, y + 165), name)
        x += 162
    # row 3: the tile set
    y = 410
    tiles = load("TileGameResources/tiles.png")
    sheet.alpha_composite(tiles, (20, y))
    meta = load("TileGameResources/meta_tiles.png")
    sheet.alpha_composite(meta.resize((meta.width // 2, meta.height // 2)), (20 + tiles.width + 20, y))
    # row 4: buttons
    y = 620
    names = ["play1", "play1Sel", "home", "homeSel", "pauseBtn", "replay", "playNext", "exit", "setupBtn",
             "privacyBtn", "moreAppsPlay", "inn-app", "armor", "armorDis"]
    for i, n in enumerate(names):
        img = load(n + ".png")
        img.thumbnail((96, 96), Image.LANCZOS)
        sheet.alpha_composite(img, (20 + i * 104, y))
    y = 730
    names = ["levelBtn", "levelBtnSel", "levelBtnDis", "tank1", "tank1Sel", "tank2", "tank2Dis", "tank3",
             "tank3Sel", "tank3Lock", "bought", "selector", "zombie_dot", "map_dot"]
    for i, n in enumerate(names):
        img = load(n + ".png")
        img.thumbnail((96, 96), Image.LANCZOS)
        sheet.alpha_composite(img, (20 + i * 104, y))
    # row 5: titles, sounds sheet, map, background
    y = 850
    for i, n in enumerate(["laimejo", "pralaimejo"]):
        img = load(n + ".png")
        img.thumbnail((420, 140), Image.LANCZOS)
        sheet.alpha_composite(img, (20 + i * 440, y))
    img = load("sounds.png")
    img.thumbnail((192, 192), Image.LANCZOS)
    sheet.alpha_composite(img, (900, y))
    img = load("map.png")
    sheet.alpha_composite(img, (1120, y))
    y = 1060
    bg = load("background.jpg")
    bg.thumbnail((384, 216), Image.LANCZOS)
    sheet.alpha_composite(bg, (20, y))
    blood = load("TileGameResources/blood.png")
    blood.thumbnail((384, 216), Image.LANCZOS)
    base = Image.new("RGBA", blood.size, (200, 200, 200, 255))
    sheet.alpha_composite(Image.alpha_composite(base, blood), (424, y))
    label(d, (212, y + 228), "background.jpg")
    label(d, (616, y + 228), "blood.png")
    save_png(sheet.convert("RGB").convert("RGBA"), "contact_sheet.png", root=ROOT_DOCS)


def level_overview(level):
    path = os.path.join(TGR, "TileMap_%d.tmx" % level)
    root = ET.parse(path).getroot()
    w, h = int(root.get("width")), int(root.get("height"))
    sets = []
    for ts in root.findall("tileset"):
        img = Image.open(os.path.join(TGR, ts.find("image").get("source"))).convert("RGBA")
        sets.append((int(ts.get("firstgid")), int(ts.get("columns")), ts.get("name"), img, ts))
    sets.sort(key=lambda s: s[0])

    def tile_image(gid):
        for first, cols, name, img, _ in reversed(sets):
            if gid >= first:
                i = gid - first
                return img.crop(((i % cols) * TILE, (i // cols) * TILE, (i % cols + 1) * TILE, (i // cols + 1) * TILE))
        return None

    meta_flags = {}
    for first, cols, name, img, ts in sets:
        for t in ts.findall("tile"):
            meta_flags[first + int(t.get("id"))] = {p.get("name"): p.get("value") == "true"
                                                    for p in t.findall("properties/property")}
    layers = {}
    for layer in root.findall("layer"):
        vals = [int(v) for v in layer.find("data").text.replace("\n", "").split(",") if v.strip()]
        layers[layer.get("name")] = vals
    img = Image.new("RGBA", (w * TILE, h * TILE), (215, 197, 138, 255))
    fire = load("TileGameResources/fire.png")
    wave = load("TileGameResources/wave.png")
    for name in ("Background", "Foreground"):
        for i, gid in enumerate(layers[name]):
            if gid:
                img.alpha_composite(tile_image(gid), ((i % w) * TILE, (i // w) * TILE))
    for i, gid in enumerate(layers["Meta"]):
        x, y = (i % w) * TILE, (i // w) * TILE
        f = meta_flags.get(gid, {})
        if f.get("Water"):
            img.alpha_composite(wave, (x + int(0.38 * TILE) - 20, y + int(0.7 * TILE) - 8))
            img.alpha_composite(wave, (x + int(0.62 * TILE) - 20, y + int(0.3 * TILE) - 8))
        if f.get("Fire"):
            img.alpha_composite(fire, (x + 16, y + 16))
    d = ImageDraw.Draw(img)
    for o in root.find("objectgroup").findall("object"):
        if o.get("name") == "SpawnPoint":
            cx, cy = float(o.get("x")), float(o.get("y"))
            f = figure(0).resize((92, 92), Image.LANCZOS)
            img.alpha_composite(f, (int(cx) - 46, int(cy) - 46))
            d.ellipse([cx - 52, cy - 52, cx + 52, cy + 52], outline=(255, 220, 40, 255), width=5)
        else:
            kind = int(o.get("class", o.get("type", "zombie1"))[-1])
            x, y = int(float(o.get("x"))), int(float(o.get("y")))
            f = figure(kind).resize((84, 84), Image.LANCZOS).rotate(180)
            img.alpha_composite(f, (x + 4, y + 4))
    out = img.resize((w * TILE // 2, h * TILE // 2), Image.LANCZOS).convert("RGB")
    save_png(out.convert("RGBA"), os.path.join("levels", "level_%d.png" % level), root=ROOT_DOCS)


def build():
    contact_sheet()
    for level in range(1, 15):
        level_overview(level)


if __name__ == "__main__":
    build()
