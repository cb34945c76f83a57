"""The fourteen level maps, written as TMX files from the hand-drawn ASCII layouts of
level_layouts.py.

Legend of the layouts:
  #  stone wall      %  hedge          =  crate         &  brick wall
  ~  water           ^  fire (coals)   *  spikes
  .  grass           ,  sand path      :  cobble path   ;  stone floor    _  dirt
  c  coin (on grass) $  coin (on sand)  S  the hero's start
  0-9 and A B D E F G H I J K L M N P Q R T U V W X Y: zombie slots, in roster order
  (the letters C, O and S are skipped so they cannot be mistaken for coin, zero and start).

Level L uses the first 2L + 4 slots. Every map is ringed by walls.
"""
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(__file__))

from common import TGR, TILE, rng  # noqa: E402
from roster import ROSTER  # noqa: E402
from make_sprites import META_NAMES, TILE_COLUMNS, TILE_INDEX, TILE_NAMES  # noqa: E402
from level_layouts import LEVELS  # noqa: E402

SLOTS = "0123456789ABDEFGHIJKLMNPQRTUVWXY"


WALLS = {"#": "wall_stone", "%": "hedge", "=": "crate", "&": "wall_brick"}
HAZARDS = {"~": "water", "^": "fire", "*": "spikes"}
GROUND = {".": "grass", ",": "sand", ":": "cobble", ";": "floor_stone", "_": "dirt", "c": "grass", "$": "sand",
          "S": "grass"}

def parse(level):
    rows = [r for r in LEVELS[level].strip("\n").split("\n")]
    width = len(rows[0])
    for i, r in enumerate(rows):
        if len(r) != width:
            raise SystemExit("level %d row %d has width %d, expected %d" % (level, i, len(r), width))
    return rows


def gids():
    first_tiles = 1
    first_meta = first_tiles + len(TILE_NAMES)
    return first_tiles, first_meta


def cell_tiles(level, rows):
    """Background, Foreground and Meta GIDs and the object positions of a layout."""
    ft, fm = gids()
    r = rng("level%d" % level)
    h, w = len(rows), len(rows[0])
    bg = [[0] * w for _ in range(h)]
    fg = [[0] * w for _ in range(h)]
    meta = [[0] * w for _ in range(h)]
    slots, spawn = {}, None
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            name = None
            if ch in WALLS:
                name = WALLS[ch]
                meta[y][x] = fm + META_NAMES.index("wall")
            elif ch in HAZARDS:
                name = HAZARDS[ch]
                if name == "water" and r.random() < 0.1:
                    name = "water_lily"
                elif name == "fire":
                    name = "fire_bed"
                meta[y][x] = fm + META_NAMES.index(HAZARDS[ch])
            else:
                base = GROUND.get(ch, "grass")
                if base == "grass":
                    v = r.random()
                    name = "grass_flowers" if v < 0.08 else ("grass_tufts" if v < 0.2 else "grass")
                else:
                    name = base
                if ch in "c$":
                    fg[y][x] = ft + TILE_INDEX["coin"]
                    meta[y][x] = fm + META_NAMES.index("coin")
                elif ch == "S":
                    spawn = (x, y)
                elif ch in SLOTS:
                    slots[ch] = (x, y)
                elif ch not in GROUND:
                    raise SystemExit("level %d: unknown character %r at %d,%d" % (level, ch, x, y))
            bg[y][x] = ft + TILE_INDEX[name]
    return bg, fg, meta, slots, spawn


def csv(grid):
    return ",\n".join(",".join(str(v) for v in row) for row in grid) + "\n"


def bool_props(name):
    flags = {
        "Collidable": name in ("wall", "water", "fire", "spikes"),
        "Collectable": name == "coin",
        "Water": name == "water",
        "Fire": name == "fire",
        "Spikes": name == "spikes",
    }
    return "".join('     <property name="%s" type="bool" value="%s"/>\n' % (k, "true" if v else "false")
                   for k, v in flags.items())


def tmx(level):
    rows = parse(level)
    bg, fg, meta, slots, spawn = cell_tiles(level, rows)
    h, w = len(rows), len(rows[0])
    n = 2 * level + 4
    want = SLOTS[:n]
    missing = [s for s in want if s not in slots]
    extra = [s for s in slots if s not in want]
    if missing or extra or spawn is None:
        raise SystemExit("level %d: missing slots %s, extra slots %s, spawn %s" % (level, missing, extra, spawn))
    ft, fm = gids()
    trows = (len(TILE_NAMES) + TILE_COLUMNS - 1) // TILE_COLUMNS
    out = []
    out.append('<?xml version="1.0" encoding="UTF-8"?>\n')
    out.append('<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="5" '
               'nextobjectid="%d">\n' % (w, h, TILE, TILE, n + 2))
    out.append(' <tileset firstgid="%d" name="tiles" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">\n'
               % (ft, TILE, TILE, len(TILE_NAMES), TILE_COLUMNS))
    out.append('  <image source="tiles.png" width="%d" height="%d"/>\n' % (TILE_COLUMNS * TILE, trows * TILE))
    out.append(' </tileset>\n')
    out.append(' <tileset firstgid="%d" name="meta" tilewidth="%d" tileheight="%d" tilecount="%d" columns="%d">\n'
               % (fm, TILE, TILE, len(META_NAMES), len(META_NAMES)))
    out.append('  <image source="meta_tiles.png" width="%d" height="%d"/>\n' % (len(META_NAMES) * TILE, TILE))
    for i, name in enumerate(META_NAMES):
        out.append('  <tile id="%d">\n   <properties>\n%s   </properties>\n  </tile>\n'
                   % (i, bool_props(name).replace("     <", "    <")))
    out.append(' </tileset>\n')
    for lid, (lname, grid, extra_attr) in enumerate((("Background", bg, ""), ("Foreground", fg, ""),
                                                    ("Meta", meta, "")), start=1):
        out.append(' <layer id="%d" name="%s" width="%d" height="%d"%s>\n  <data encoding="csv">\n%s</data>\n'
                   ' </layer>\n' % (lid, lname, w, h, extra_attr, csv(grid)))
    out.append(' <objectgroup id="4" name="Objects">\n')
    sx, sy = spawn
    out.append('  <object id="1" name="SpawnPoint" x="%d" y="%d">\n   <point/>\n  </object>\n'
               % (sx * TILE + TILE // 2, sy * TILE + TILE // 2))
    for i, ch in enumerate(want):
        x, y = slots[ch]
        name, kind = ROSTER[i]
        out.append('  <object id="%d" name="%s" class="zombie%d" x="%d" y="%d" width="%d" height="%d"/>\n'
                   % (i + 2, escape(name), kind, x * TILE, y * TILE, TILE, TILE))
    out.append(' </objectgroup>\n</map>\n')
    return "".join(out)


def build():
    for level in sorted(LEVELS):
        path = os.path.join(TGR, "TileMap_%d.tmx" % level)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(tmx(level))


if __name__ == "__main__":
    build()
