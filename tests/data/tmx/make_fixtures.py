#!/usr/bin/env python3
"""Writes the TMX test maps: one small map saved in every tile encoding, plus
compressed maps that must be refused. Run from anywhere; outputs land next to it."""

import base64
import gzip
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 5, 4
FLIP_H, FLIP_V, FLIP_D = 0x80000000, 0x40000000, 0x20000000

# Row by row from the top. GIDs 1-8 are the embedded terrain set, 9-12 the external meta set.
BACKGROUND = [
    1, 2, 3 | FLIP_H, 4, 5,
    6 | FLIP_V, 7, 8, 1 | FLIP_H | FLIP_V | FLIP_D, 2,
    0, 0, 3, 4 | FLIP_D, 5,
    8, 7, 6, 5, 4,
]
META = [
    0, 9, 0, 0, 10,
    0, 0, 11, 0, 0,
    12, 0, 0, 0, 0,
    0, 0, 0, 0, 9,
]

HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down" width="5" height="4" tilewidth="16" tileheight="16" infinite="0" nextlayerid="4" nextobjectid="6">
 <properties>
  <property name="title" value="Encoding test"/>
  <property name="level" type="int" value="3"/>
 </properties>
 <tileset firstgid="1" name="terrain" tilewidth="16" tileheight="16" spacing="2" margin="1" tilecount="8" columns="4">
  <image source="images/terrain.png" width="72" height="36"/>
  <tile id="2">
   <properties>
    <property name="kind" value="sand"/>
   </properties>
  </tile>
 </tileset>
 <tileset firstgid="9" source="tilesets/meta.tsx"/>
"""

OBJECTS = """ <objectgroup id="3" name="Objects">
  <object id="1" name="SpawnPoint" x="40" y="20">
   <point/>
  </object>
  <object id="2" name="Box" type="Trigger" x="8" y="16" width="32" height="16">
   <properties>
    <property name="strength" type="int" value="7"/>
   </properties>
  </object>
  <object id="3" name="Crate" gid="2147483650" x="64" y="48" width="16" height="16"/>
  <object id="4" name="Marker" class="Waypoint" x="12.5" y="64">
   <point/>
  </object>
  <object id="5" name="SpawnPoint" x="0" y="0">
   <point/>
  </object>
 </objectgroup>
</map>
"""


def layer(name, body, encoding=None, compression=None, extra="", layer_id=1):
    attrs = ""
    if encoding:
        attrs += f' encoding="{encoding}"'
    if compression:
        attrs += f' compression="{compression}"'
    return (f' <layer id="{layer_id}" name="{name}" width="{WIDTH}" height="{HEIGHT}"{extra}>\n'
            f'  <data{attrs}>{body}</data>\n </layer>\n')


def csv(gids):
    rows = [",".join(str(g) for g in gids[r * WIDTH:(r + 1) * WIDTH]) for r in range(HEIGHT)]
    return "\n" + ",\n".join(rows) + "\n  "


def packed(gids):
    return struct.pack("<%dI" % len(gids), *gids)


def b64(data):
    return "\n   " + base64.b64encode(data).decode("ascii") + "\n  "


def xml_tiles(gids):
    return "\n" + "".join(f'   <tile gid="{g}"/>\n' if g else "   <tile/>\n" for g in gids) + "  "


ENCODINGS = {
    "csv": lambda g: (csv(g), "csv", None),
    "base64": lambda g: (b64(packed(g)), "base64", None),
    "zlib": lambda g: (b64(zlib.compress(packed(g))), "base64", "zlib"),
    "gzip": lambda g: (b64(gzip.compress(packed(g), mtime=0)), "base64", "gzip"),
    "xml": lambda g: (xml_tiles(g), None, None),
}

META_PROPS = ' opacity="0.5" visible="0"'


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    for key, encode in ENCODINGS.items():
        body = HEADER
        data, enc, comp = encode(BACKGROUND)
        body += layer("Background", data, enc, comp)
        data, enc, comp = encode(META)
        meta = layer("Meta", data, enc, comp, META_PROPS, layer_id=2)
        meta = meta.replace("\n  <data", '\n  <properties>\n   <property name="hidden" type="bool" value="true"/>\n  </properties>\n  <data', 1)
        body += meta
        write(f"encoding_{key}.tmx", body + OBJECTS)

    # Streams that inflate to one tile more than the 20 the layer declares.
    too_long = BACKGROUND + [1]
    for kind, data in (("zlib", zlib.compress(packed(too_long))),
                       ("gzip", gzip.compress(packed(too_long), mtime=0))):
        write(f"{kind}_past_size.tmx",
              HEADER + layer("Background", b64(data), "base64", kind) + "</map>\n")


if __name__ == "__main__":
    main()
