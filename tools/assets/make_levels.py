"""The fourteen level maps, written as TMX files from hand-drawn ASCII layouts.

Legend of the layouts:
  #  stone wall      %  hedge          =  crate         &  brick wall
  ~  water           ^  fire (coals)   *  spikes
  .  grass           ,  sand path      :  cobble path   ;  stone floor
  c  coin (on grass) S  the hero's start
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

SLOTS = "0123456789ABDEFGHIJKLMNPQRTUVWXY"


WALLS = {"#": "wall_stone", "%": "hedge", "=": "crate", "&": "wall_brick"}
HAZARDS = {"~": "water", "^": "fire", "*": "spikes"}
GROUND = {".": "grass", ",": "sand", ":": "cobble", ";": "floor_stone", "c": "grass", "S": "grass"}

LEVELS = {}

# Level 1: a wide river between the start and the zombies' meadow.
LEVELS[1] = """
####################
#......,,,~~.......#
#..c...,,.~~..0....#
#......,..~~.....1.#
#..::::,..~~.......#
#..:S..,..~~...2...#
#..::::,..~~.......#
#......,..~~..3..4.#
#.c....,..~~.......#
#......,,.~~...5...#
#.......,.~~.......#
####################
"""

# Level 2: the hero between a pond and a fire pit.
LEVELS[2] = """
######################
#.0....~~.....^^....1#
#......~~.....^^.....#
#..2...~~..c..^^.....#
#......~~.....^^..3..#
#.4....~~..S..^^.....#
#......~~.....^^...5.#
#..6...~~.....^^.....#
#......~~..c..^^..7..#
#......~~.....^^.....#
#......~~.....^^.....#
######################
"""

# Level 3: a long open road with four pens: spikes, water and fire keep them in.
LEVELS[3] = """
########################
#0....1.....#..2.......#
#...........#.......3..#
#...4.......#..........#
#...........#......5...#
#**********~~~~~~~~~~~~#
#......................#
#..c...................#
#...........S.......c..#
#......................#
#^^^^^^^^^^^##~~~~~~~~~#
#..6.7......##....8..9.#
#...........##.........#
########################
"""

# Level 4: the first swimmer sits behind a fire line; a pool in the middle of the road.
LEVELS[4] = """
########################
#..0....1..#%%%..B..A..#
#......2...#%%%........#
#..........#%%%........#
#~~~~~~~~~~#%%%^^^^^^^^#
#......................#
#..c......~~~~...,,,,..#
#.........~cc....S,....#
#.........~~~~...,,,,..#
#......................#
#~~~~~~~~**************#
#......................#
#......................#
#.3..4..5..6..7..8..9..#
########################
"""

# Level 5: three swimmers, kept in by fire and spikes; a moat with a coin island.
LEVELS[5] = """
##########################
#.B......#....D.....#..0.#
#....A...#......E...#.1..#
#........#..........#....#
#^^^^^^^^#**********#~~~~#
#........................#
#..c.....................#
#........~~~~~~..........#
#...S....~,cc,.......c...#
#........~~~~~~..........#
#........................#
#~~~~~~~~~~~##^^^^^^^^^^^#
#...........##...........#
#...........##...........#
#.2.3..4.8..##.5..6.7..9.#
##########################
"""

# Level 6: two fast zombies in narrow pens, a field of spike pits in the open.
LEVELS[6] = """
##########################
#.F..#........#....A...B.#
#....#..0..1..#..........#
#....#........#..2.....D.#
#*****~~~~~~~~#^^^^^^^^^^#
#........................#
#.c....*...........*...c.#
#......................E.#
#..S......*....*.........#
#......................G.#
#.c....*...........*.....#
#........................#
#~~~~~~~~#*******#~~~~~~~#
#........#.......#.......#
#.3..4...#.9.5.6.#.7...8.#
##########################
"""

# Level 7: the fireproof ones appear; only water and spikes hold them.
LEVELS[7] = """
############################
#..H.....#..0..2..1#....B..#
#........#.........#.......#
#....I...#.........#..D....#
#~~~~~~~~#~~~~~~~~~#^^^^^^^#
#..........................#
#..c...................c...#
#..............S...........#
#~~~~~~~~~~~~######********#
#.3...4..5...#%%%%#..E.....#
#............#%%%%#....A...#
#..6...7.....#%%%%#........#
#............#%%%%#........#
#.8..9..F....#%%%%#....G...#
#............#%%%%#........#
############################
"""

# Level 8: two lanes of water and fire with spiked crossings.
LEVELS[8] = """
############################
#.0....1..#..2..5.3..#..H..#
#.........#..........#.....#
#..4......#..........#..I..#
#~~~~~~~~~#**********#~~~~~#
#..........................#
#..c....~~~......^^^....c..#
#.......~c~..S...^c^.......#
#.......~.~......^.^.......#
#..........................#
#********^^^^^^^^^^********#
#.6...7..#.........#..J..K.#
#........#.........#.......#
#..8..9..#....B....#.A.....#
#........#..D...E..#....F..#
#........#....G....#.......#
############################
"""

# Level 9: a ring road around a spiked keep.
LEVELS[9] = """
##############################
#0..2.1..3#..H..K..I..#..B.D.#
#.........#...........#......#
#.........#...........#......#
#~~~~~~~~~#~~~~~~~~~~~#^^^^^^#
#............................#
#..c.....************.....c..#
#........*..........*........#
#...S....*..L....M..*........#
#........*..........*........#
#........************........#
#............................#
#^^^^^^^^^^^##~~~~~~~~~~~~~~~#
#...........##..6...7....8...#
#...........##...............#
#.4.9..A..5.##.F....G....J...#
#....E......##...............#
##############################
"""

# Level 10: a long march east past water gardens and fire trenches.
LEVELS[10] = """
##############################
#..0..2.1..#.H....I...#.B..D.#
#..........#..........#......#
#..........#....K.....#..E...#
#~~~~~~~~~~#~~~~~~~~~~#^^^^^^#
#............................#
#......c....~~~~....c........#
#.S.........~~~~.............#
#...........~~~~.............#
#............................#
#***********************^^^^^#
#........5.#...M...N...#.F.G.#
#..........#...........#.....#
#.6..7..3..#..P........#..8..#
#..........#...........#.....#
#...9...A4.#...L....J..#.....#
#..........#...........#.....#
##############################
"""

# Level 11: four quarters, each with its own hazard, and a coin ring in the middle.
LEVELS[11] = """
##############################
#..0.....1..#......#..B....D.#
#...........#......#.........#
#....2......#..H...#...E.....#
#...........#......#.....M...#
#~~~~~~~~~~~#~~~~~~#^^^^^^^^^#
#............................#
#.....c....~~~~~~....c.......#
#..........~....~............#
#...S......~.cc..............#
#..........~....~............#
#.....c....~~~~~~....c.......#
#............................#
#***********##~~~~~~~##******#
#.........5.##.I...K.##.N..Q.#
#.3...4.....##.......##......#
#.6...7...8.##.L...R.##.F..G.#
#...........##.......##......#
#..9....A...##...J...##..P...#
##############################
"""

# Level 12: a maze of hedges with hazard gates.
LEVELS[12] = """
################################
#.0....1...%.H....I..%..B...D..#
#..........%.........%.........#
#...2...3..%....K....%...E.....#
#..........%.........%.....M...#
#~~~~~~~~~~%~~~~~~~~~%^^^^^^^^^#
#..............................#
#..c.....~~~~~~~.......^^^^....#
#........~.............^^^^..c.#
#...S....~..c..~.......^^^^....#
#........~~~~~~~...............#
#..............................#
#**********%%*******%%*********#
#..........%%..N..P.%%.Q....T..#
#..........%%.......%%.........#
#.7..8..9..%%..U....%%..F...G..#
#..........%%.......%%.........#
#..A.4.5.6.%%..J..L.%%..R......#
#..........%%.......%%.........#
################################
"""

# Level 13: a burning town: fire everywhere, and the fireproof ones behind the canals.
LEVELS[13] = """
################################
#..0....1..&.H.K..V.I.&.B....D.#
#..........&..........&........#
#...2..3...&..........&....E...#
#..........&..........&..M.....#
#~~~~~~~~~~&~~~~~~~~~~&^^^^^^^^#
#..............................#
#..c...^^^.........^^^.....c...#
#......^c^....S....^c^.........#
#......^.^.........^.^.........#
#..............................#
#...~~~~..................**...#
#..............................#
#*********&&**********&&*******#
#.4..5..6.&&..N...P...&&.Q..T..#
#.........&&..........&&.......#
#.7..8..9.&&..U...W...&&.F..G..#
#.........&&..........&&.......#
#..A......&&..J...L...&&.R.....#
#.........&&..........&&.......#
################################
"""

# Level 14: the last stand: everyone, a big map, every hazard.
LEVELS[14] = """
##################################
#..0....1...#..H....I...#.B....D.#
#...........#...........#........#
#....2...3..#....K...V..#...E....#
#...........#...........#.M....N.#
#...........#..Y........#........#
#~~~~~~~~~~~#~~~~~~~~~~~#^^^^^^^^#
#................................#
#..c.....~~~~~~.........^^^^^..c.#
#...S....~.cc...........^.c.^....#
#........~~~~~~.........^^.^^....#
#................................#
#.......**.........**............#
#................................#
#************##*********##*******#
#.4..5...6...##.Q...U...##.F..G..#
#............##.........##.......#
#.7..8...9...##.P...T...##..W....#
#............##.........##.......#
#..A.....J...##.L...R...##.X.....#
#............##.........##.......#
##################################
"""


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
                if ch == "c":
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
