"""Small sprites of the level: hazards, coin, start circles, blood overlay, and the tile sets."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from common import SS, TILE, Canvas, new, rng, save_png, shade, shrink, with_outline

# ---------------------------------------------------------------- sprites


def coin(size=48):
    cv = Canvas(size, size)
    c = size / 2.0
    r = size * 0.44
    lay = cv.layer()
    cv.circle(c, c + size * 0.03, r, (178, 110, 10, 255), layer=lay)
    cv.circle(c, c, r, (250, 196, 40, 255), layer=lay)
    cv.circle(c, c, r * 0.78, (230, 160, 20, 255), layer=lay)
    cv.circle(c - r * 0.05, c - r * 0.05, r * 0.7, (255, 210, 60, 255), layer=lay)
    # five-pointed star embossed in the middle
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r * (0.5 if i % 2 == 0 else 0.22)
        pts.append((c + math.cos(a) * rr, c + math.sin(a) * rr + size * 0.01))
    cv.polygon(pts, (214, 140, 14, 255), layer=lay)
    pts2 = [(x - size * 0.015, y - size * 0.02) for x, y in pts]
    cv.polygon(pts2, (255, 236, 130, 255), layer=lay)
    cv.ellipse(c - r * 0.45, c - r * 0.5, r * 0.22, r * 0.12, (255, 255, 230, 220), layer=lay)
    cv.img = with_outline(lay, cv.ss, size / 40.0, (90, 50, 0, 255))
    return cv.result()


def fire(size=60):
    cv = Canvas(size, size)
    glow = cv.layer()
    c = size / 2.0
    cv.circle(c, c + 4, size * 0.36, (255, 90, 0, 150), layer=glow)
    glow = glow.filter(ImageFilter.GaussianBlur(5 * SS))
    cv.paste(glow)

    def flame(cx, base, w, h, col, lay):
        """A teardrop with its point up: round bottom at `base`, tip h above it."""
        cy, hh = base - h / 2.0, h / 2.0
        pts = []
        for i in range(60):
            t = i / 60.0 * 2 * math.pi
            pts.append((cx + w * math.sin(t) * math.sin(t / 2) ** 1.5, cy - hh * math.cos(t)))
        cv.polygon(pts, col, layer=lay)

    lay = cv.layer()
    flame(c - 9, c + 20, 11, 34, (232, 60, 10, 235), lay)
    flame(c + 10, c + 20, 10, 30, (232, 60, 10, 235), lay)
    flame(c, c + 22, 15, 46, (240, 80, 10, 240), lay)
    flame(c, c + 20, 11, 34, (255, 150, 20, 245), lay)
    flame(c - 7, c + 19, 6, 20, (255, 170, 30, 245), lay)
    flame(c + 1, c + 18, 7, 22, (255, 225, 80, 250), lay)
    flame(c + 1, c + 17, 3.5, 11, (255, 250, 200, 255), lay)
    soft = lay.filter(ImageFilter.GaussianBlur(1.2 * SS))
    cv.paste(soft)
    return cv.result()


def wave(w=40, h=16):
    cv = Canvas(w, h)
    lay = cv.layer()
    pts = []
    for i in range(31):
        t = i / 30.0
        x = 3 + t * (w - 6)
        y = h * 0.62 - math.sin(t * math.pi) * h * 0.38
        pts.append((x, y))
    cv.line(pts, (255, 255, 255, 210), 3.2, layer=lay)
    pts2 = [(x, y + 3.2) for x, y in pts[6:25]]
    cv.line(pts2, (200, 240, 255, 120), 1.8, layer=lay)
    for x, y in ((w * 0.22, h * 0.3), (w * 0.8, h * 0.28)):
        cv.circle(x, y, 1.2, (255, 255, 255, 180), layer=lay)
    cv.paste(lay)
    return cv.result()


def circle_ring(variant, size=160):
    cv = Canvas(size, size)
    d = cv.draw()
    c = size / 2.0
    s = cv.ss
    if variant == 1:
        r, width, gaps, col = 72, 7, 3, (255, 214, 40, 230)
    else:
        r, width, gaps, col = 60, 4.5, 5, (255, 255, 255, 220)
    seg = 360.0 / gaps
    gap = 28 if variant == 1 else 22
    box = [s * (c - r), s * (c - r), s * (c + r), s * (c + r)]
    for i in range(gaps):
        a0 = i * seg + gap / 2
        a1 = (i + 1) * seg - gap / 2
        d.arc([b + (s * 1.5 if j < 2 else -s * 1.5) for j, b in enumerate(box)], a0, a1,
              fill=(60, 40, 0, 120), width=int(s * (width + 3)))
        d.arc(box, a0, a1, fill=col, width=int(s * width))
        # arrow head at the end of each arc shows the turn
        a = math.radians(a1)
        ax, ay = c + math.cos(a) * (r - width / 2), c + math.sin(a) * (r - width / 2)
        tx, ty = -math.sin(a), math.cos(a)
        nx, ny = math.cos(a), math.sin(a)
        tip = (ax + tx * width * 1.6, ay + ty * width * 1.6)
        cv.polygon([(ax + nx * width, ay + ny * width), tip, (ax - nx * width, ay - ny * width)], col)
    return cv.result()


def blood_overlay(w=640, h=360):
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    nx = (xx - w / 2) / (w / 2)
    ny = (yy - h / 2) / (h / 2)
    d = np.sqrt(nx ** 2 * 0.9 + ny ** 2 * 1.1)
    r = rng("bloodvignette")
    ang = np.arctan2(ny, nx)
    wob = np.zeros_like(d)
    for k in range(3, 14):
        wob += r.uniform(-0.04, 0.04) * np.cos(k * ang + r.uniform(0, 6.28))
    t = np.clip((d + wob - 0.62) / 0.5, 0, 1)
    alpha = (t ** 1.4 * 235).round()
    red = 120 + 70 * (1 - t)
    arr = np.zeros((h, w, 4), dtype=np.uint8)
    arr[..., 0] = red.round().astype(np.uint8)
    arr[..., 1] = 0
    arr[..., 2] = 8
    arr[..., 3] = alpha.astype(np.uint8)
    img = Image.fromarray(arr, "RGBA")
    # a few drips running down from the top edge
    cv = Canvas(w, h, ss=2)
    for i in range(14):
        x = r.uniform(10, w - 10)
        length = r.uniform(20, 70)
        width = r.uniform(4, 9)
        cv.capsule((x, -5), (x, length), width, (150, 0, 10, 200))
        cv.circle(x, length, width * 0.75, (150, 0, 10, 200))
    drips = cv.result()
    return Image.alpha_composite(img, drips)


# ---------------------------------------------------------------- tiles

TS = 2  # tiles are drawn at twice their size
TN = TILE * TS

TILE_NAMES = ["grass", "grass_flowers", "grass_tufts", "sand", "cobble", "dirt",
              "wall_stone", "hedge", "crate", "water", "water_lily", "fire_bed",
              "spikes", "coin", "floor_stone", "wall_brick"]
TILE_INDEX = {n: i for i, n in enumerate(TILE_NAMES)}
TILE_COLUMNS = 8

META_NAMES = ["wall", "water", "fire", "spikes", "coin"]


def tile_noise(seed_name, n=TN, octaves=((1, 0.5), (2, 0.3), (3, 0.2), (5, 0.15))):
    """Tileable value field in [-1, 1] from integer-frequency sine waves."""
    r = rng(seed_name)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float64) / n * 2 * np.pi
    f = np.zeros((n, n))
    for freq, amp in octaves:
        for _ in range(3):
            fx = freq * r.choice([-1, 1]) * r.randint(0, 1)
            fy = freq * r.choice([-1, 1]) if fx == 0 else r.randint(-freq, freq)
            f += amp * np.sin(fx * xx + fy * yy + r.uniform(0, 6.28))
    f /= np.abs(f).max() + 1e-9
    return f


def colour_field(base, var, seed_name, n=TN):
    f = tile_noise(seed_name, n)[..., None]
    b = np.array(base[:3], dtype=np.float64)
    v = np.array(var, dtype=np.float64)
    arr = np.clip(b + v * f, 0, 255).round().astype(np.uint8)
    a = np.full((n, n, 1), 255, dtype=np.uint8)
    return Image.fromarray(np.concatenate([arr, a], axis=2), "RGBA")


def wrapped(fn, x, y, margin, n=TN):
    """Call fn at (x, y) and at its copies across the tile edges, for seamless textures."""
    for dx in (-n, 0, n):
        for dy in (-n, 0, n):
            if -margin <= x + dx <= n + margin and -margin <= y + dy <= n + margin:
                fn(x + dx, y + dy)


def grass_tile(variant):
    img = colour_field((92, 158, 62), (14, 18, 10), "grass%d" % variant)
    d = ImageDraw.Draw(img)
    r = rng("blades%d" % variant)
    for _ in range(150 if variant != 2 else 260):
        x, y = r.uniform(0, TN), r.uniform(0, TN)
        col = r.choice([(70, 130, 46, 255), (118, 184, 78, 255), (82, 146, 54, 255)])
        ln = r.uniform(5, 10)
        ang = r.uniform(-0.5, 0.5)

        def blade(px, py, col=col, ln=ln, ang=ang):
            d.line([(px, py), (px + math.sin(ang) * ln, py - math.cos(ang) * ln)], fill=col, width=2)
        wrapped(blade, x, y, 12)
    if variant == 1:
        for _ in range(7):
            x, y = r.uniform(14, TN - 14), r.uniform(14, TN - 14)
            col = r.choice([(255, 240, 90, 255), (255, 255, 255, 255), (240, 120, 170, 255)])
            for k in range(5):
                a = k * 2 * math.pi / 5
                d.ellipse([x + math.cos(a) * 4 - 3, y + math.sin(a) * 4 - 3, x + math.cos(a) * 4 + 3,
                           y + math.sin(a) * 4 + 3], fill=col)
            d.ellipse([x - 2.5, y - 2.5, x + 2.5, y + 2.5], fill=(250, 170, 30, 255))
    if variant == 2:
        for _ in range(4):
            x, y = r.uniform(20, TN - 20), r.uniform(20, TN - 20)
            d.ellipse([x - 9, y - 6, x + 9, y + 6], fill=(60, 116, 40, 255))
            d.ellipse([x - 6, y - 5, x + 4, y + 2], fill=(84, 150, 56, 255))
    return img


def sand_tile():
    img = colour_field((222, 196, 132), (14, 12, 10), "sand")
    d = ImageDraw.Draw(img)
    r = rng("sandgrains")
    for _ in range(220):
        x, y = r.uniform(0, TN), r.uniform(0, TN)
        col = r.choice([(196, 168, 108, 255), (236, 216, 160, 255), (186, 156, 98, 255)])
        s = r.uniform(1, 2.4)
        wrapped(lambda px, py: d.ellipse([px - s, py - s, px + s, py + s], fill=col), x, y, 4)
    for _ in range(3):
        x, y = r.uniform(20, TN - 20), r.uniform(20, TN - 20)
        d.ellipse([x - 6, y - 4, x + 6, y + 4], fill=(160, 140, 110, 255))
        d.ellipse([x - 5, y - 4, x + 3, y + 1], fill=(190, 172, 140, 255))
    return img


def dirt_tile():
    img = colour_field((150, 108, 70), (16, 12, 10), "dirt")
    d = ImageDraw.Draw(img)
    r = rng("dirtbits")
    for _ in range(120):
        x, y = r.uniform(0, TN), r.uniform(0, TN)
        col = r.choice([(120, 84, 52, 255), (172, 130, 88, 255)])
        s = r.uniform(1.5, 3.5)
        wrapped(lambda px, py: d.ellipse([px - s, py - s * 0.7, px + s, py + s * 0.7], fill=col), x, y, 5)
    return img


def cobble_tile(base=(150, 146, 138), mortar=(96, 92, 86), name="cobble"):
    img = Image.new("RGBA", (TN, TN), mortar + (255,))
    d = ImageDraw.Draw(img)
    r = rng(name)
    rows = 4
    h = TN / rows
    for j in range(rows):
        cols = 3
        w = TN / cols
        off = (w / 2) if j % 2 else 0
        for i in range(-1, cols + 1):
            x0 = i * w + off + 3
            y0 = j * h + 3
            col = shade(base + (255,), r.uniform(0.86, 1.1))
            box = [x0, y0, x0 + w - 6, y0 + h - 6]
            d.rounded_rectangle(box, radius=9, fill=col)
            d.rounded_rectangle([box[0] + 3, box[1] + 2, box[2] - 5, box[1] + 8], radius=4,
                                fill=shade(col, 1.18))
    return img


def wall_stone_tile():
    img = Image.new("RGBA", (TN, TN), (78, 74, 82, 255))
    cv = Canvas(TN, TN, ss=1)
    cv.img = img
    cv.rounded_rect(4, 4, TN - 4, TN - 4, 18, (116, 112, 122, 255))
    cv.rounded_rect(10, 8, TN - 14, TN - 16, 14, (146, 142, 152, 255))
    cv.rounded_rect(18, 14, TN - 30, 40, 10, (176, 172, 182, 255))
    r = rng("wallstone")
    for _ in range(6):
        x, y = r.uniform(24, TN - 24), r.uniform(40, TN - 30)
        cv.line([(x, y), (x + r.uniform(-14, 14), y + r.uniform(6, 16))], (96, 92, 102, 255), 3)
    for _ in range(4):
        x, y = r.uniform(16, TN - 16), r.uniform(16, TN - 16)
        cv.ellipse(x, y, 7, 4, (104, 140, 80, 255))
    return cv.img


def wall_brick_tile():
    img = Image.new("RGBA", (TN, TN), (70, 50, 46, 255))
    d = ImageDraw.Draw(img)
    r = rng("brick")
    rows = 5
    h = TN / rows
    for j in range(rows):
        w = TN / 2
        off = w / 2 if j % 2 else 0
        for i in range(-1, 3):
            x0 = i * w + off + 2
            y0 = j * h + 2
            col = shade((160, 78, 56, 255), r.uniform(0.85, 1.12))
            d.rectangle([x0, y0, x0 + w - 4, y0 + h - 4], fill=col)
            d.rectangle([x0, y0, x0 + w - 4, y0 + 5], fill=shade(col, 1.2))
    d.rectangle([0, 0, TN - 1, TN - 1], outline=(50, 34, 30, 255), width=3)
    return img


def hedge_tile():
    img = Image.new("RGBA", (TN, TN), (34, 84, 36, 255))
    cv = Canvas(TN, TN, ss=1)
    cv.img = img
    r = rng("hedge")
    for _ in range(70):
        x, y = r.uniform(0, TN), r.uniform(0, TN)
        rr = r.uniform(12, 22)
        col = r.choice([(44, 110, 44, 255), (56, 128, 50, 255), (38, 96, 40, 255)])
        wrapped(lambda px, py: cv.circle(px, py, rr, col), x, y, 24)
    for _ in range(40):
        x, y = r.uniform(0, TN), r.uniform(0, TN)
        wrapped(lambda px, py: cv.circle(px, py, 5, (92, 170, 72, 255)), x, y, 6)
    for _ in range(5):
        x, y = r.uniform(14, TN - 14), r.uniform(14, TN - 14)
        cv.circle(x, y, 4, (210, 40, 50, 255))
    return cv.img


def crate_tile():
    img = grass_tile(0)
    cv = Canvas(TN, TN, ss=1)
    cv.img = img
    cv.rounded_rect(8, 12, TN - 4, TN - 2, 6, (0, 0, 0, 90))
    cv.rounded_rect(6, 6, TN - 10, TN - 10, 6, (150, 96, 44, 255), outline=(80, 48, 20, 255), width=5)
    wood = (186, 126, 64, 255)
    for k in range(4):
        y = 14 + k * 38
        cv.rounded_rect(14, y, TN - 18, y + 30, 3, wood)
        cv.line([(20, y + 10), (TN - 30, y + 10)], (160, 104, 50, 255), 2)
    cv.line([(14, 14), (TN - 18, TN - 18)], (120, 76, 34, 255), 12)
    cv.line([(14, 14), (TN - 18, TN - 18)], (204, 148, 80, 255), 6)
    for x, y in ((16, 16), (TN - 20, 16), (16, TN - 20), (TN - 20, TN - 20)):
        cv.circle(x, y, 4, (70, 70, 76, 255))
    return cv.img


def water_tile(variant):
    img = colour_field((48, 126, 200), (10, 14, 16), "water")
    d = ImageDraw.Draw(img)
    r = rng("waterripple")
    for _ in range(16):
        x, y = r.uniform(0, TN), r.uniform(0, TN)
        w = r.uniform(18, 34)

        def ripple(px, py, w=w):
            d.arc([px - w, py - w * 0.35, px + w, py + w * 0.35], 200, 340, fill=(120, 190, 240, 255), width=3)
        wrapped(ripple, x, y, 40)
    if variant == 1:
        cv = Canvas(TN, TN, ss=1)
        cv.img = img
        for x, y, rr in ((60, 70, 22), (130, 128, 15)):
            cv.circle(x + 3, y + 4, rr, (20, 70, 110, 120))
            cv.circle(x, y, rr, (70, 160, 70, 255))
            cv.polygon([(x, y), (x + rr * 1.1, y - rr * 0.25), (x + rr * 1.1, y + rr * 0.3)], (48, 126, 200, 255))
            cv.circle(x - rr * 0.3, y - rr * 0.3, rr * 0.3, (110, 196, 100, 255))
        cv.circle(66, 62, 6, (250, 150, 200, 255))
        cv.circle(66, 62, 2.5, (255, 230, 100, 255))
        img = cv.img
    return img


def fire_bed_tile():
    f = tile_noise("lava", octaves=((2, 0.5), (3, 0.4), (5, 0.3), (7, 0.2)))
    t = (f + 1) / 2
    dark = np.array([60, 14, 8], dtype=np.float64)
    mid = np.array([200, 50, 10], dtype=np.float64)
    hot = np.array([255, 190, 50], dtype=np.float64)
    tt = t[..., None]
    rgb = np.where(tt < 0.55, dark + (mid - dark) * (tt / 0.55), mid + (hot - mid) * ((tt - 0.55) / 0.45))
    arr = np.concatenate([np.clip(rgb, 0, 255).round().astype(np.uint8),
                          np.full((TN, TN, 1), 255, dtype=np.uint8)], axis=2)
    img = Image.fromarray(arr, "RGBA")
    cv = Canvas(TN, TN, ss=1)
    cv.img = img
    r = rng("coals")
    for _ in range(16):
        x, y = r.uniform(0, TN), r.uniform(0, TN)
        rr = r.uniform(9, 16)

        def coal(px, py, rr=rr):
            cv.circle(px, py, rr, (38, 22, 20, 255))
            cv.circle(px - rr * 0.2, py - rr * 0.25, rr * 0.55, (70, 40, 34, 255))
            cv.line([(px - rr * 0.5, py + rr * 0.2), (px + rr * 0.4, py - rr * 0.1)], (255, 120, 30, 255), 2)
        wrapped(coal, x, y, 18)
    return cv.img


def spikes_tile():
    img = Image.new("RGBA", (TN, TN), (86, 84, 92, 255))
    cv = Canvas(TN, TN, ss=1)
    cv.img = img
    cv.rounded_rect(2, 2, TN - 2, TN - 2, 10, (112, 108, 116, 255))
    cv.rounded_rect(8, 8, TN - 8, TN - 8, 8, (72, 70, 78, 255))
    n = 4
    step = (TN - 16) / n
    for j in range(n):
        for i in range(n):
            cx = 8 + step * (i + 0.5)
            cy = 8 + step * (j + 0.5)
            rr = step * 0.42
            cv.circle(cx + 3, cy + 4, rr, (30, 28, 34, 160))
            # a four-sided pyramid seen from above: lit and shaded faces
            top = (cx, cy - rr)
            right = (cx + rr, cy)
            bottom = (cx, cy + rr)
            left = (cx - rr, cy)
            mid = (cx - 1, cy - 1)
            cv.polygon([top, right, mid], (214, 218, 228, 255))
            cv.polygon([right, bottom, mid], (150, 154, 166, 255))
            cv.polygon([bottom, left, mid], (110, 112, 124, 255))
            cv.polygon([left, top, mid], (236, 240, 248, 255))
            cv.circle(mid[0], mid[1], 2.5, (180, 30, 30, 255))
    return cv.img


def floor_stone_tile():
    return cobble_tile(base=(126, 120, 112), mortar=(84, 78, 72), name="floor")


def coin_tile():
    img = new(TN, TN)
    c = coin(56 * TS)
    img.alpha_composite(c, ((TN - c.width) // 2, (TN - c.height) // 2))
    return img


def make_tileset():
    makers = {
        "grass": lambda: grass_tile(0), "grass_flowers": lambda: grass_tile(1),
        "grass_tufts": lambda: grass_tile(2), "sand": sand_tile, "cobble": cobble_tile, "dirt": dirt_tile,
        "wall_stone": wall_stone_tile, "hedge": hedge_tile, "crate": crate_tile,
        "water": lambda: water_tile(0), "water_lily": lambda: water_tile(1), "fire_bed": fire_bed_tile,
        "spikes": spikes_tile, "coin": coin_tile, "floor_stone": floor_stone_tile, "wall_brick": wall_brick_tile,
    }
    rows = (len(TILE_NAMES) + TILE_COLUMNS - 1) // TILE_COLUMNS
    sheet = new(TILE_COLUMNS * TILE, rows * TILE)
    singles = {}
    for i, name in enumerate(TILE_NAMES):
        big = makers[name]()
        small = shrink(big, TILE, TILE) if name == "coin" else big.resize((TILE, TILE), Image.LANCZOS)
        singles[name] = small
        sheet.alpha_composite(small, ((i % TILE_COLUMNS) * TILE, (i // TILE_COLUMNS) * TILE))
    return sheet, singles


def make_meta():
    colours = {"wall": (200, 40, 40), "water": (40, 90, 220), "fire": (250, 140, 20), "spikes": (130, 130, 140),
               "coin": (240, 210, 30)}
    sheet = new(len(META_NAMES) * TILE, TILE)
    for i, name in enumerate(META_NAMES):
        cv = Canvas(TILE, TILE, ss=2)
        cv.rounded_rect(2, 2, TILE - 2, TILE - 2, 8, colours[name] + (200,))
        cv.text(TILE / 2, TILE / 2, name[0].upper(), 48, (255, 255, 255, 255), stroke=2, stroke_fill=(0, 0, 0, 255))
        sheet.alpha_composite(cv.result(), (i * TILE, 0))
    return sheet


def build():
    save_png(new(TILE, TILE), "TileGameResources/empty_92.png")
    save_png(fire(), "TileGameResources/fire.png")
    save_png(wave(), "TileGameResources/wave.png")
    save_png(coin(), "TileGameResources/coin.png")
    save_png(circle_ring(1), "TileGameResources/circle_1.png")
    save_png(circle_ring(2), "TileGameResources/circle_2.png")
    save_png(blood_overlay(), "TileGameResources/blood.png")
    sheet, _ = make_tileset()
    save_png(sheet, "TileGameResources/tiles.png")
    save_png(make_meta(), "TileGameResources/meta_tiles.png")


if __name__ == "__main__":
    build()
