#!/usr/bin/env python3
"""Checks the Tiled project of the level designers against the game's maps.

    check_tiled_project.py ASSETS_DIR

The project must offer the meta tiles' five properties as the bool members of
one tile class, and the spawn point and the six zombie kinds as object classes;
every class the shipped maps use, and every property of their meta tiles, must
be one the project defines, so a map made from the project's menus is one the
game reads. Prints one line per fault and exits 1 when there is any.
"""
import glob
import json
import os
import sys
import xml.etree.ElementTree as ET

META_PROPERTIES = ["Collidable", "Collectable", "Water", "Fire", "Spikes"]
OBJECT_CLASSES = ["SpawnPoint"] + ["zombie%d" % kind for kind in range(1, 7)]


def check_project(project, faults):
    types = project.get("propertyTypes", [])
    ids = [t.get("id") for t in types]
    if len(ids) != len(set(ids)):
        faults.append("property type ids repeat: %s" % ids)
    by_name = {t.get("name"): t for t in types}
    meta = by_name.get("MetaTile")
    if not meta or meta.get("type") != "class" or "tile" not in meta.get("useAs", []):
        faults.append("no tile class MetaTile")
    else:
        members = [(m.get("name"), m.get("type"), m.get("value")) for m in meta.get("members", [])]
        expected = [(name, "bool", False) for name in META_PROPERTIES]
        if members != expected:
            faults.append("MetaTile members are %s, expected %s" % (members, expected))
    for name in OBJECT_CLASSES:
        t = by_name.get(name)
        if not t or t.get("type") != "class" or "object" not in t.get("useAs", []):
            faults.append("no object class %s" % name)
    if "TileGameResources" not in project.get("folders", []):
        faults.append("the project does not show the TileGameResources folder")
    return {name for name, t in by_name.items() if "object" in t.get("useAs", [])}


def check_map(path, object_classes, faults):
    root = ET.parse(path).getroot()
    name = os.path.basename(path)
    for obj in root.iter("object"):
        cls = obj.get("class") or obj.get("type")
        if cls and cls not in object_classes:
            faults.append("%s: object %s has class %s, which the project lacks"
                          % (name, obj.get("name"), cls))
    for tileset in root.iter("tileset"):
        for tile in tileset.iter("tile"):
            for prop in tile.iter("property"):
                if prop.get("name") not in META_PROPERTIES:
                    faults.append("%s: tile property %s is not a MetaTile member"
                                  % (name, prop.get("name")))


def main():
    assets = sys.argv[1]
    faults = []
    with open(os.path.join(assets, "morvanta.tiled-project")) as f:
        project = json.load(f)
    object_classes = check_project(project, faults)
    maps = sorted(glob.glob(os.path.join(assets, "TileGameResources", "TileMap_*.tmx")))
    if len(maps) != 14:
        faults.append("expected 14 maps, found %d" % len(maps))
    for path in maps:
        check_map(path, object_classes, faults)
    for fault in faults:
        print("FAIL: " + fault)
    if not faults:
        print("ok: the Tiled project defines every class and property of the %d maps" % len(maps))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
