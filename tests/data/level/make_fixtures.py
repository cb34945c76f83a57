#!/usr/bin/env python3
"""Writes the level test maps into TileGameResources/ next to this script.

TileMap_1.tmx  20 x 20 tiles of 32: a play field with one meta tile of each
               kind, a coin beside a wall, the hero's spawn point and all 32
               zombie objects.
TileMap_2.tmx  100 x 60 tiles of 32, empty, spawn point at (1600, 900).
TileMap_7.tmx  no "Meta" layer.
TileMap_8.tmx  no "SpawnPoint" object.
TileMap_9.tmx  not XML at all.
Level 40 has no map file.
"""

import os
import struct
import sys
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "TileGameResources")
TILE = 32

# Meta tile GIDs and their five flags: Collidable, Collectable, Water, Fire, Spikes.
WALL, WATER, FIRE, SPIKES, COIN, WATER_FIRE, OPEN, BARE = range(1, 9)
FLAGS = {
    WALL: (1, 0, 0, 0, 0),
    WATER: (1, 0, 1, 0, 0),
    FIRE: (1, 0, 0, 1, 0),
    SPIKES: (1, 0, 0, 0, 1),
    COIN: (0, 1, 0, 0, 0),
    WATER_FIRE: (1, 0, 1, 1, 0),
    OPEN: (0, 0, 0, 0, 0),
    # BARE carries no properties at all.
}
NAMES = ("Collidable", "Collectable", "Water", "Fire", "Spikes")

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools",
                                "assets"))
from roster import ROSTER as ROSTER_ROWS  # noqa: E402

# The object names of the game's roster, in placement order.
ROSTER = [name for name, _ in ROSTER_ROWS]


def png(path, width, height):
    raw = b"".join(b"\0" +
                   b"".join(bytes([(x * 29) % 256, (y * 13) % 256, 90, 255]) for x in range(width))
                   for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw)))
        f.write(chunk(b"IEND", b""))


def tileset():
    out = [' <tileset firstgid="1" name="meta" tilewidth="32" tileheight="32" tilecount="8" columns="8">',
           '  <image source="meta_tiles.png" width="256" height="32"/>']
    for gid, flags in FLAGS.items():
        out.append(f'  <tile id="{gid - 1}">')
        out.append("   <properties>")
        for name, on in zip(NAMES, flags):
            out.append(f'    <property name="{name}" type="bool" value="{"true" if on else "false"}"/>')
        out.append("   </properties>")
        out.append("  </tile>")
    out.append(" </tileset>")
    return "\n".join(out)


def layer(lid, name, width, height, cells):
    rows = []
    for row in range(height):
        rows.append(",".join(str(cells.get((col, row), 0)) for col in range(width)))
    data = ",\n".join(rows)
    return (f' <layer id="{lid}" name="{name}" width="{width}" height="{height}">\n'
            f'  <data encoding="csv">\n{data}\n</data>\n </layer>')


def objects(height, points):
    out = [' <objectgroup id="9" name="Objects">']
    for oid, (name, (x, y)) in enumerate(points, start=1):
        # The editor measures y from the top; the game reads it from the bottom.
        out.append(f'  <object id="{oid}" name="{name}" x="{x}" y="{height * TILE - y}"><point/></object>')
    out.append(" </objectgroup>")
    return "\n".join(out)


def tmx(name, width, height, meta, foreground, points, layers=("Background", "Foreground", "Meta")):
    parts = [f'<?xml version="1.0" encoding="UTF-8"?>\n<map version="1.10" orientation="orthogonal" '
             f'renderorder="right-down" width="{width}" height="{height}" tilewidth="{TILE}" '
             f'tileheight="{TILE}" infinite="0" nextlayerid="10" nextobjectid="99">', tileset()]
    contents = {"Background": {}, "Foreground": foreground, "Meta": meta}
    for lid, lname in enumerate(layers, start=1):
        parts.append(layer(lid, lname, width, height, contents[lname]))
    parts.append(objects(height, points))
    parts.append("</map>\n")
    with open(os.path.join(HERE, name), "w") as f:
        f.write("\n".join(parts))


def play_field():
    # Row 2 from the top holds one tile of each kind; row 8 a coin beside a wall.
    meta = {(5, 2): WATER, (7, 2): FIRE, (9, 2): SPIKES, (11, 2): WALL, (13, 2): COIN,
            (15, 2): WATER_FIRE, (17, 2): BARE, (3, 8): COIN, (4, 8): WALL, (1, 17): OPEN}
    foreground = {cell: COIN for cell, gid in meta.items() if gid == COIN}
    points = [("SpawnPoint", (320, 480))]
    points.append((ROSTER[0], (96, 64)))
    for i, name in enumerate(ROSTER[1:], start=1):
        points.append((name, (TILE * (1 + i % 18), 32 + 64 * (i // 18))))
    return meta, foreground, points


def main():
    os.makedirs(HERE, exist_ok=True)
    png(os.path.join(HERE, "meta_tiles.png"), 8 * TILE, TILE)
    meta, foreground, points = play_field()
    tmx("TileMap_1.tmx", 20, 20, meta, foreground, points)
    tmx("TileMap_2.tmx", 100, 60, {}, {}, [("SpawnPoint", (1600, 900))])
    tmx("TileMap_7.tmx", 20, 20, meta, foreground, points, layers=("Background", "Foreground"))
    tmx("TileMap_8.tmx", 20, 20, meta, foreground, points[1:])
    with open(os.path.join(HERE, "TileMap_9.tmx"), "w") as f:
        f.write("this is not a tile map\n")


if __name__ == "__main__":
    main()
