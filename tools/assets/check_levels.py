#!/usr/bin/env python3
"""Check the level maps assets/TileGameResources/TileMap_1.tmx ... TileMap_14.tmx.

Reads each map with xml.etree only and checks what the game relies on:
  - orthogonal map, 92 x 92 tiles, at least 26 x 12 tiles (a 2340 x 1080 phone), CSV tile layers
    "Background", "Foreground", "Meta" of the map's size, ringed by walls;
  - every GID used in "Meta" has the five bool properties Collidable, Collectable, Water, Fire, Spikes;
  - "Foreground" holds coins exactly where "Meta" has a Collectable tile;
  - the object group "Objects" has "SpawnPoint" and the 2L + 4 zombie objects of level L, each on an
    open tile inside the map (no coin, no other object on it), zombies 92 x 92 rectangles on whole
    tiles, at least 6 tiles from the start on some axis, on ground the hero can walk to (no pens);
  - from the start the hero reaches every coin and a tile next to a hazard;
  - each zombie can be lured to its death: there is a tile the hero can reach within 5 tiles of a
    tile the zombie can wander to, such that the straight run between them crosses a hazard that
    kills that kind before any wall.
Exit status 0 when every map passes. Usage: check_levels.py [assets-folder]
"""
import os
import sys
import xml.etree.ElementTree as ET
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from roster import ROSTER  # noqa: E402
DEFAULT_ASSETS = os.path.join(HERE, "..", "..", "assets")

PROPS = ("Collidable", "Collectable", "Water", "Fire", "Spikes")
TILE = 92
NOTICE = 5


def kills(kind, p):
    """Does a meta tile with properties p kill a zombie of this kind?"""
    if p["Spikes"]:
        return True
    if p["Water"]:
        return kind != 4
    if p["Fire"]:
        return kind != 6
    return False


def load_tilesets(root, folder, errors):
    """gid -> property dict (bools), and gid -> tileset name, for every tile of every tileset."""
    props, names = {}, {}
    for ts in root.findall("tileset"):
        first = int(ts.get("firstgid"))
        node = ts
        if ts.get("source"):
            node = ET.parse(os.path.join(folder, ts.get("source"))).getroot()
        count = int(node.get("tilecount", "0"))
        img = node.find("image")
        if img is None or not os.path.exists(os.path.join(folder, img.get("source"))):
            errors.append("tileset %s: image missing" % node.get("name"))
        for i in range(count):
            names[first + i] = node.get("name")
        for tile in node.findall("tile"):
            gid = first + int(tile.get("id"))
            d = {}
            for p in tile.findall("properties/property"):
                d[p.get("name")] = (p.get("type"), p.get("value"))
            props[gid] = d
    return props, names


def layer_grid(root, name, w, h, errors):
    for layer in root.findall("layer"):
        if layer.get("name") == name:
            data = layer.find("data")
            if data is None or data.get("encoding") != "csv":
                errors.append("layer %s: not CSV" % name)
                return None
            vals = [int(v) for v in data.text.replace("\n", "").split(",") if v.strip()]
            if len(vals) != w * h:
                errors.append("layer %s: %d cells, expected %d" % (name, len(vals), w * h))
                return None
            return [vals[r * w:(r + 1) * w] for r in range(h)]
    errors.append("layer %s missing" % name)
    return None


def bfs(starts, ok, w, h):
    seen = set(starts)
    q = deque(starts)
    while q:
        x, y = q.popleft()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            n = (x + dx, y + dy)
            if 0 <= n[0] < w and 0 <= n[1] < h and n not in seen and ok(n):
                seen.add(n)
                q.append(n)
    return seen


def run_crosses_killer(z, hpos, tile_props, kind):
    """Walk the straight line from zombie tile z to hero tile hpos; True if a killing hazard comes first."""
    (x0, y0), (x1, y1) = z, hpos
    steps = max(abs(x1 - x0), abs(y1 - y0)) * 4 + 1
    for i in range(1, steps + 1):
        t = i / float(steps)
        cx = int((x0 + 0.5 + (x1 - x0) * t))
        cy = int((y0 + 0.5 + (y1 - y0) * t))
        p = tile_props(cx, cy)
        if p is None:
            continue
        if kills(kind, p):
            return True
        if p["Collidable"] and not (p["Water"] or p["Fire"] or p["Spikes"]):
            return False
    return False


def check_level(path, level):
    errors, notes = [], []
    folder = os.path.dirname(path)
    root = ET.parse(path).getroot()
    if root.get("orientation") != "orthogonal":
        errors.append("not orthogonal")
    w, h = int(root.get("width")), int(root.get("height"))
    if int(root.get("tilewidth")) != TILE or int(root.get("tileheight")) != TILE:
        errors.append("tile size is not 92 x 92")
    if w < 26 or h < 12:
        errors.append("map %d x %d is smaller than 26 x 12 tiles (a 2340 x 1080 screen)" % (w, h))
    props, tsnames = load_tilesets(root, folder, errors)
    bg = layer_grid(root, "Background", w, h, errors)
    fg = layer_grid(root, "Foreground", w, h, errors)
    meta = layer_grid(root, "Meta", w, h, errors)
    if errors:
        return errors, notes

    meta_props = {}
    for row in meta:
        for gid in row:
            if gid and gid not in meta_props:
                d = props.get(gid, {})
                vals = {}
                for name in PROPS:
                    if name not in d:
                        errors.append("meta gid %d lacks property %s" % (gid, name))
                        vals[name] = False
                    else:
                        typ, val = d[name]
                        if typ != "bool" or val not in ("true", "false"):
                            errors.append("meta gid %d property %s is not an explicit bool" % (gid, name))
                        vals[name] = val == "true"
                meta_props[gid] = vals

    def tp(x, y):
        if not (0 <= x < w and 0 <= y < h):
            return {"Collidable": True, "Collectable": False, "Water": False, "Fire": False, "Spikes": False}
        gid = meta[y][x]
        return meta_props[gid] if gid else None

    for y in range(h):
        for x in range(w):
            p = tp(x, y)
            coin = bool(p and p["Collectable"] and not p["Collidable"])
            if bool(fg[y][x]) != coin:
                errors.append("tile %d,%d: Foreground and Meta disagree about a coin" % (x, y))
            if bg[y][x] == 0:
                errors.append("tile %d,%d: empty Background" % (x, y))
            if (x in (0, w - 1) or y in (0, h - 1)) and not (p and p["Collidable"]):
                errors.append("tile %d,%d: the map edge is open" % (x, y))

    groups = [g for g in root.findall("objectgroup") if g.get("name") == "Objects"]
    if not groups:
        errors.append("object group Objects missing")
        return errors, notes
    objs = {o.get("name"): o for o in groups[0].findall("object")}

    def open_tile(x, y):
        return 0 <= x < w and 0 <= y < h and meta[y][x] == 0 and fg[y][x] == 0

    sp = objs.get("SpawnPoint")
    if sp is None:
        errors.append("SpawnPoint missing")
        return errors, notes
    sx, sy = float(sp.get("x")), float(sp.get("y"))
    if sp.find("point") is not None:
        spawn = (int(sx // TILE), int(sy // TILE))
    else:
        # a rectangle: the hero stands at its lower left corner
        spawn = (int(sx // TILE), int((sy + float(sp.get("height", 0))) // TILE) - 1)
    if not open_tile(*spawn):
        errors.append("SpawnPoint %s is not on open ground" % (spawn,))
        return errors, notes

    zombies = []
    taken = {spawn: "SpawnPoint"}
    for name, kind in ROSTER[:2 * level + 4]:
        o = objs.get(name)
        if o is None:
            errors.append("%s missing" % name)
            continue
        x, y = float(o.get("x")), float(o.get("y"))
        ow, oh = float(o.get("width", 0)), float(o.get("height", 0))
        if x % TILE or y % TILE or ow != TILE or oh != TILE:
            errors.append("%s is not a 92 x 92 rectangle on a whole tile" % name)
        t = (int(x // TILE), int(y // TILE))
        if not open_tile(*t):
            errors.append("%s at %s is not on open ground" % (name, t))
            continue
        if t in taken:
            errors.append("%s at %s shares its tile with %s" % (name, t, taken[t]))
        taken[t] = name
        if max(abs(t[0] - spawn[0]), abs(t[1] - spawn[1])) <= NOTICE:
            errors.append("%s at %s is within %d tiles of the start %s" % (name, t, NOTICE, spawn))
        zombies.append((name, kind, t))
    extra = [n for n in objs if n != "SpawnPoint" and n not in dict(ROSTER[:2 * level + 4])]
    if extra:
        notes.append("extra objects: %s" % ", ".join(sorted(extra)))

    def walkable(n):
        p = tp(*n)
        return p is None or (p["Collectable"] and not p["Collidable"])

    hero = bfs([spawn], walkable, w, h)
    coins = [(x, y) for y in range(h) for x in range(w) if fg[y][x]]
    for c in coins:
        if c not in hero:
            errors.append("coin %s cannot be reached" % (c,))
    hazard = lambda x, y: bool(tp(x, y) and (tp(x, y)["Water"] or tp(x, y)["Fire"] or tp(x, y)["Spikes"]))
    if not any(hazard(x + dx, y + dy) for x, y in hero for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
        errors.append("the hero cannot reach any hazard")

    kinds = {k for _, k, _ in zombies}
    present = {tuple(sorted(p.items())) for p in meta_props.values()}
    for k in sorted(kinds):
        if not any(kills(k, dict(p)) for p in present):
            errors.append("no hazard on the map kills kind %d" % k)

    arena = []
    for name, kind, t in zombies:
        def wander(n, kind=kind):
            p = tp(*n)
            if p is None or (p["Collectable"] and not p["Collidable"]):
                return True
            return (kind == 4 and p["Water"]) or (kind == 6 and p["Fire"])
        comp = bfs([t], wander, w, h)
        if spawn in comp:
            arena.append(name)
        if t not in hero:
            errors.append("%s at %s is penned off the hero's ground" % (name, t))
        ok = False
        for zx, zy in comp:
            if tp(zx, zy) is not None:
                continue
            for dx in range(-NOTICE, NOTICE + 1):
                for dy in range(-NOTICE, NOTICE + 1):
                    hp = (zx + dx, zy + dy)
                    if hp in hero and run_crosses_killer((zx, zy), hp, tp, kind):
                        ok = True
                        break
                if ok:
                    break
            if ok:
                break
        if not ok:
            errors.append("%s (kind %d) cannot be lured into a hazard that kills it" % (name, kind))
    if arena:
        notes.append("share the hero's ground: %s" % ", ".join(arena))
    notes.append("%d x %d tiles, %d zombies, %d coins" % (w, h, len(zombies), len(coins)))
    return errors, notes


def main():
    assets = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_ASSETS)
    failed = 0
    for level in range(1, 15):
        path = os.path.join(assets, "TileGameResources", "TileMap_%d.tmx" % level)
        if not os.path.exists(path):
            print("level %2d: MISSING %s" % (level, path))
            failed += 1
            continue
        errors, notes = check_level(path, level)
        status = "ok" if not errors else "FAIL"
        print("level %2d: %s  (%s)" % (level, status, "; ".join(notes)))
        for e in errors:
            print("    " + e)
        failed += bool(errors)
    print("%d of 14 levels pass" % (14 - failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
