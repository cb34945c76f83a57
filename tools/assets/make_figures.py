"""Figure parts of the hero and the six zombie kinds, and the three death pictures.

Every part is drawn in place on a 72 x 72 canvas: stacked at the centre the parts
form the figure seen from above, facing right (+x). The figure's right side is
the lower half of the picture (y grows downwards).
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from common import (FIGURE, OUTLINE, SS, Canvas, lerp, rng, save_png, shade, shrink,
                    with_outline)

N = FIGURE
C = N / 2.0
OW = 1.3  # outline width in final pixels

# Colour schemes of the figures.
KINDS = {
    0: dict(skin=(241, 194, 146, 255), torso=(40, 120, 230, 255), trim=(255, 206, 40, 255),
            helmet=(186, 200, 214, 255), plume=(230, 40, 40, 255), shoe=(120, 72, 38, 255)),
    1: dict(skin=(128, 182, 76, 255), torso=(118, 84, 52, 255), trim=(80, 56, 36, 255),
            hair=(58, 70, 30, 255), eye=(250, 240, 90, 255), shoe=(70, 52, 40, 255)),
    2: dict(skin=(142, 162, 180, 255), torso=(52, 62, 92, 255), trim=(34, 40, 64, 255),
            hair=(30, 32, 40, 255), eye=(255, 90, 70, 255), shoe=(40, 40, 48, 255)),
    3: dict(skin=(160, 112, 190, 255), torso=(128, 32, 48, 255), trim=(90, 20, 34, 255),
            hair=None, eye=(190, 255, 120, 255), shoe=(60, 40, 70, 255)),
    4: dict(skin=(56, 170, 156, 255), torso=(30, 112, 120, 255), trim=(20, 80, 90, 255),
            hair=(30, 130, 60, 255), fin=(40, 110, 190, 255), eye=(255, 255, 255, 255),
            shoe=(30, 110, 120, 255)),
    5: dict(skin=(226, 168, 60, 255), torso=(232, 110, 30, 255), trim=(170, 70, 20, 255),
            hair=(250, 220, 60, 255), eye=(255, 60, 40, 255), shoe=(150, 80, 30, 255)),
    6: dict(skin=(46, 36, 36, 255), torso=(30, 24, 24, 255), trim=(20, 16, 16, 255),
            hair=None, ember=(255, 90, 20, 255), glow=(255, 200, 60, 255),
            eye=(255, 230, 80, 255), shoe=(24, 20, 20, 255)),
}


def mirror(pt):
    return (pt[0], N - pt[1])


def geometry(kind):
    """Joint positions (right side; the left side is mirrored)."""
    if kind == 0:
        return dict(torso=(34, C, 11, 19), shoulder=(35, 51), elbow=(42, 57), hand=(50, 56),
                    limb=8.0, fore=6.5, hand_r=4.2, foot=(46, 45, 9.0, 4.8), head=(37, C, 10.5))
    if kind == 5:
        return dict(torso=(34, C, 8, 16), shoulder=(36, 49), elbow=(52, 50), hand=(65, 47),
                    limb=6.0, fore=5.0, hand_r=3.6, foot=(44, 44, 9.0, 3.4), head=(37, C, 9.0))
    return dict(torso=(34, C, 11, 19), shoulder=(37, 51), elbow=(50, 52), hand=(61, 50),
                limb=8.0, fore=7.0, hand_r=4.6, foot=(43, 46, 8.0, 4.6), head=(37, C, 10.5))


def finish(layer, cv, width=OW):
    return with_outline(layer, cv.ss, width)


def mask_half(img, lower):
    """Keep the lower (y >= centre) or the upper half of a supersampled image."""
    m = Image.new("L", img.size, 0)
    d = ImageDraw.Draw(m)
    h = img.size[1]
    if lower:
        d.rectangle([0, h // 2, img.size[0], h], fill=255)
    else:
        d.rectangle([0, 0, img.size[0], h // 2 - 1], fill=255)
    out = img.copy()
    out.putalpha(ImageChops.multiply(img.split()[3], m))
    return out


def draw_torso(cv, lay, kind, k, g, r):
    tx, ty, rx, ry = g["torso"]
    cv.ellipse(tx, ty, rx, ry, k["torso"], layer=lay)
    if kind == 0:
        # tunic with a yellow belt across the shoulders and a red cape at the back
        cv.ellipse(tx - 6, ty, 6, ry - 2, (200, 30, 40, 255), layer=lay)
        cv.line([(tx + 2, ty - ry + 3), (tx + 2, ty + ry - 3)], k["trim"], 3, layer=lay)
        cv.ellipse(tx + 3, ty - 12, 4, 4, (160, 172, 186, 255), layer=lay)
        cv.ellipse(tx + 3, ty + 12, 4, 4, (160, 172, 186, 255), layer=lay)
    elif kind == 6:
        for _ in range(9):
            x = tx + r.uniform(-rx + 3, rx - 3)
            y = ty + r.uniform(-ry + 4, ry - 4)
            pts = [(x, y)]
            for _ in range(3):
                x += r.uniform(-4, 4)
                y += r.uniform(-4, 4)
                pts.append((x, y))
            cv.line(pts, k["ember"], 1.4, layer=lay)
            cv.line(pts[:2], k["glow"], 0.7, layer=lay)
    elif kind == 4:
        # scales and seaweed over the shoulders
        for i in range(14):
            x = tx + r.uniform(-rx + 3, rx - 3)
            y = ty + r.uniform(-ry + 4, ry - 4)
            cv.ellipse(x, y, 2.2, 1.6, shade(k["torso"], 1.35), layer=lay)
        for side in (-1, 1):
            y0 = ty + side * (ry - 6)
            pts = [(tx + 6, y0), (tx + 1, y0 - side * 3), (tx - 4, y0 + side * 1), (tx - 9, y0 - side * 2),
                   (tx - 13, y0 + side * 2)]
            cv.line(pts, k["hair"], 2.6, layer=lay)
    else:
        # torn shirt: a few darker patches and rips
        for _ in range(5):
            x = tx + r.uniform(-rx + 3, rx - 3)
            y = ty + r.uniform(-ry + 5, ry - 5)
            cv.ellipse(x, y, r.uniform(1.5, 3.5), r.uniform(1.5, 3.0), k["trim"], layer=lay)
        for _ in range(3):
            x = tx + r.uniform(-rx + 2, rx - 4)
            y = ty + r.choice([-1, 1]) * r.uniform(ry - 9, ry - 4)
            cv.line([(x, y), (x + r.uniform(2, 5), y + r.uniform(-2, 2))], shade(k["skin"], 0.8), 1.4,
                    layer=lay)


def part_arm(kind, lower):
    """Shoulder half of the torso with the upper arm (tags 333 / 444)."""
    k, g = KINDS[kind], geometry(kind)
    cv = Canvas(N, N)
    lay = cv.layer()
    r = rng("torso%d" % kind)
    sh, el = g["shoulder"], g["elbow"]
    if not lower:
        sh, el = mirror(sh), mirror(el)
    sleeve = k["torso"] if kind != 6 else k["skin"]
    cv.capsule(sh, el, g["limb"], sleeve, layer=lay)
    if kind in (1, 2, 3, 5):
        # ragged sleeve end, bare skin at the elbow
        cv.circle(el[0], el[1], g["limb"] / 2 - 0.5, k["skin"], layer=lay)
    draw_torso(cv, lay, kind, k, g, r)
    if kind == 0:
        # shoulder pad
        cv.ellipse(sh[0] - 1, sh[1] + (-2 if lower else 2), 6, 5, k["helmet"], layer=lay)
        cv.ellipse(sh[0] - 1, sh[1] + (-2 if lower else 2), 3.5, 2.8, shade(k["helmet"], 1.3), layer=lay)
    out = mask_half(finish(lay, cv), lower)
    cv.img = out
    return cv.result()


def part_forearm(kind, lower):
    """Forearm and hand (tags 555 / 666)."""
    k, g = KINDS[kind], geometry(kind)
    cv = Canvas(N, N)
    lay = cv.layer()
    el, hd = g["elbow"], g["hand"]
    if not lower:
        el, hd = mirror(el), mirror(hd)
    skin = k["skin"]
    if kind == 0:
        cv.capsule(el, hd, g["fore"], (60, 140, 240, 255), layer=lay)
        cv.circle(hd[0], hd[1], g["hand_r"], skin, layer=lay)
        if not lower:
            # round shield on the left forearm
            sx, sy = el[0] + 3, el[1] - 2
            cv.circle(sx, sy, 7.5, (255, 206, 40, 255), layer=lay)
            cv.circle(sx, sy, 5.8, (220, 40, 40, 255), layer=lay)
            cv.circle(sx, sy, 2.0, (255, 230, 120, 255), layer=lay)
        else:
            # short sword held forward
            cv.line([(hd[0] - 1, hd[1]), (hd[0] + 14, hd[1] - 1)], (220, 228, 236, 255), 2.6, layer=lay)
            cv.line([(hd[0] + 1, hd[1] - 4), (hd[0] + 1, hd[1] + 4)], (150, 100, 40, 255), 2.0, layer=lay)
            cv.circle(hd[0], hd[1], g["hand_r"], skin, layer=lay)
    else:
        cv.capsule(el, hd, g["fore"], skin, layer=lay)
        if kind == 6:
            cv.line([el, ((el[0] + hd[0]) / 2, (el[1] + hd[1]) / 2 + 1)], k["ember"], 1.2, layer=lay)
        if kind == 1:
            cv.circle((el[0] + hd[0]) / 2, (el[1] + hd[1]) / 2, 1.5, shade(skin, 0.7), layer=lay)
        # clawing fingers pointing forward
        hr = g["hand_r"]
        for dy in (-hr * 0.75, 0, hr * 0.75):
            cv.capsule((hd[0], hd[1] + dy), (hd[0] + hr + 3.0, hd[1] + dy * 1.15), 2.2, skin, layer=lay)
        cv.circle(hd[0], hd[1], hr, skin, layer=lay)
        if kind == 4:
            # webbing between the fingers
            cv.polygon([(hd[0], hd[1] - hr), (hd[0] + hr + 2, hd[1] - hr * 0.9), (hd[0] + hr + 2, hd[1] + hr * 0.9),
                        (hd[0], hd[1] + hr)], shade(skin, 1.25), layer=lay)
            cv.circle(hd[0], hd[1], hr, skin, layer=lay)
        if kind == 6:
            cv.circle(hd[0] + 1, hd[1], 1.3, k["glow"], layer=lay)
    cv.img = finish(lay, cv)
    return cv.result()


def part_foot(kind, lower, model=1):
    k, g = KINDS[kind], geometry(kind)
    cv = Canvas(N, N)
    lay = cv.layer()
    fx, fy, rx, ry = g["foot"]
    if not lower:
        fy = N - fy
    if kind == 0:
        leather = (124, 76, 40, 255)
        steel = (176, 190, 206, 255)
        if model <= 1:
            cv.ellipse(fx, fy, rx, ry, leather, layer=lay)
            cv.ellipse(fx + 3, fy, 3.5, ry - 1.6, shade(leather, 1.25), layer=lay)
            cv.line([(fx - 4, fy - ry + 1.5), (fx - 4, fy + ry - 1.5)], shade(leather, 0.7), 1.2, layer=lay)
        elif model == 2:
            cv.ellipse(fx, fy, rx + 0.5, ry + 0.3, leather, layer=lay)
            cv.ellipse(fx + 4.2, fy, 5.2, ry + 0.2, (206, 218, 232, 255), layer=lay)
            cv.ellipse(fx + 4.6, fy - 1, 2.0, 1.3, (235, 240, 248, 255), layer=lay)
            cv.line([(fx - 4, fy - ry + 1.5), (fx - 4, fy + ry - 1.5)], shade(leather, 0.7), 1.2, layer=lay)
        else:
            gold = (255, 200, 40, 255)
            cv.ellipse(fx, fy, rx + 1.2, ry + 0.8, steel, layer=lay)
            cv.ellipse(fx + 5.0, fy, 4.6, ry + 0.4, gold, layer=lay)
            for i, x in enumerate((fx - 5, fx - 1, fx + 3)):
                cv.line([(x, fy - ry), (x, fy + ry)], shade(steel, 0.72), 1.0, layer=lay)
            cv.ellipse(fx + 5.5, fy - 1, 2.4, 1.6, (255, 240, 170, 255), layer=lay)
            cv.line([(fx - rx, fy), (fx + rx - 1, fy)], gold, 1.3, layer=lay)
            for x in (fx - 6, fx + 1):
                cv.circle(x, fy - ry + 1.4, 0.8, gold, layer=lay)
                cv.circle(x, fy + ry - 1.4, 0.8, gold, layer=lay)
    else:
        shoe = k["shoe"]
        cv.ellipse(fx, fy, rx, ry, shoe, layer=lay)
        if kind in (1, 3):
            # worn-through shoe tip with toes showing
            cv.ellipse(fx + rx - 2.5, fy, 2.6, ry - 1.5, k["skin"], layer=lay)
        if kind == 4:
            # flipper feet
            cv.polygon([(fx + 2, fy - ry), (fx + rx + 5, fy - ry - 2), (fx + rx + 5, fy + ry + 2), (fx + 2, fy + ry)],
                       KINDS[4]["fin"], layer=lay)
            cv.ellipse(fx, fy, rx - 1, ry - 0.5, shoe, layer=lay)
        if kind == 6:
            cv.circle(fx + 2, fy, 1.2, k["ember"], layer=lay)
    cv.img = finish(lay, cv)
    return cv.result()


def part_head(kind):
    k, g = KINDS[kind], geometry(kind)
    cv = Canvas(N, N)
    lay = cv.layer()
    hx, hy, hr = g["head"]
    r = rng("head%d" % kind)
    if kind == 0:
        # face peeking out under the front of the helmet
        cv.circle(hx + 2.5, hy, hr - 0.5, k["skin"], layer=lay)
        cv.circle(hx + hr + 1.4, hy, 2.0, shade(k["skin"], 0.9), layer=lay)  # nose
        cv.circle(hx - 1, hy, hr, k["helmet"], layer=lay)
        cv.ellipse(hx - 3, hy - 3, hr * 0.5, hr * 0.35, (236, 242, 250, 255), layer=lay)
        cv.line([(hx + hr - 3, hy - hr * 0.75), (hx + hr - 1, hy), (hx + hr - 3, hy + hr * 0.75)],
                (120, 134, 150, 255), 1.8, layer=lay)
        # red plume along the crest
        cv.capsule((hx - hr - 3, hy), (hx + hr - 4, hy), 4.6, k["plume"], layer=lay)
        cv.capsule((hx - hr - 2, hy - 0.8), (hx + hr - 6, hy - 0.8), 1.6, (255, 120, 110, 255), layer=lay)
    else:
        skin = k["skin"]
        if kind == 4:
            # fin crest running over the head, gills at the sides
            cv.polygon([(hx - hr - 6, hy), (hx - 2, hy - 3.5), (hx + hr - 2, hy), (hx - 2, hy + 3.5)], k["fin"],
                       layer=lay)
        cv.circle(hx, hy, hr, skin, layer=lay)
        if kind == 1:
            for _ in range(9):
                a = r.uniform(math.pi * 0.55, math.pi * 1.45)
                d = r.uniform(2, hr - 2)
                cv.ellipse(hx - 2 + math.cos(a) * d, hy + math.sin(a) * d, r.uniform(2, 3.5), r.uniform(1.5, 3),
                           k["hair"], layer=lay)
            cv.line([(hx + 2, hy - 5), (hx + 6, hy - 2)], shade(skin, 0.65), 1.2, layer=lay)
        elif kind == 2:
            cv.ellipse(hx - 3.5, hy, hr - 3, hr - 1.5, k["hair"], layer=lay)
            cv.line([(hx - hr + 2, hy - 2), (hx + 2, hy - 3)], (70, 74, 90, 255), 1.0, layer=lay)
        elif kind == 3:
            cv.ellipse(hx - 3, hy - 3, 4, 2.6, shade(skin, 1.35), layer=lay)
            cv.line([(hx - 6, hy + 2), (hx + 2, hy + 6)], (70, 30, 70, 255), 1.1, layer=lay)
            for t in range(4):
                x = hx - 5.5 + t * 2.3
                y = hy + 2.5 + t * 1.15
                cv.line([(x - 1, y + 1.5), (x + 1, y - 1.5)], (70, 30, 70, 255), 0.8, layer=lay)
        elif kind == 4:
            for s in (-1, 1):
                for t in range(3):
                    x = hx - 3 + t * 2.5
                    cv.line([(x, hy + s * (hr - 2.5)), (x + 1.2, hy + s * (hr - 0.6))], shade(skin, 0.6), 0.9,
                            layer=lay)
            cv.capsule((hx - hr + 1, hy), (hx + 2, hy), 2.6, k["fin"], layer=lay)
            for _ in range(4):
                a = r.uniform(math.pi * 0.6, math.pi * 1.4)
                cv.line([(hx + math.cos(a) * (hr - 2), hy + math.sin(a) * (hr - 2)),
                         (hx + math.cos(a) * (hr + 4), hy + math.sin(a) * (hr + 4) + r.uniform(-2, 2))],
                        k["hair"], 1.6, layer=lay)
        elif kind == 5:
            for i in range(7):
                a = math.pi * (0.62 + 0.76 * i / 6.0)
                base = (hx - 1 + math.cos(a) * (hr - 3), hy + math.sin(a) * (hr - 3))
                tip = (hx - 1 + math.cos(a) * (hr + 4), hy + math.sin(a) * (hr + 4))
                side = (-math.sin(a) * 2.2, math.cos(a) * 2.2)
                cv.polygon([(base[0] + side[0], base[1] + side[1]), tip, (base[0] - side[0], base[1] - side[1])],
                           k["hair"], layer=lay)
            cv.circle(hx - 2, hy, hr - 4, k["hair"], layer=lay)
        elif kind == 6:
            for _ in range(6):
                x = hx + r.uniform(-hr + 3, hr - 4)
                y = hy + r.uniform(-hr + 3, hr - 3)
                cv.line([(x, y), (x + r.uniform(-4, 4), y + r.uniform(-4, 4))], k["ember"], 1.2, layer=lay)
            cv.circle(hx - 3, hy - 2, 1.2, k["glow"], layer=lay)
        # eyes at the front of the head, glaring forward
        ex = hx + hr - 3.2
        for s in (-1, 1):
            cv.circle(ex, hy + s * 3.6, 2.1, (20, 10, 10, 255), layer=lay)
            cv.circle(ex + 0.3, hy + s * 3.6, 1.3, k["eye"], layer=lay)
        if kind == 4:
            for s in (-1, 1):
                cv.circle(ex + 0.5, hy + s * 3.6, 0.6, (10, 10, 30, 255), layer=lay)
    cv.img = finish(lay, cv)
    return cv.result()


def base_shadow():
    cv = Canvas(N, N)
    cv.ellipse(C - 1, C, 24, 27, (0, 0, 0, 88))
    cv.ellipse(C - 1, C, 18, 21, (0, 0, 0, 60))
    cv.blur(2.2)
    return cv.result()


ASH = (168, 164, 158, 255)
ASH_LIGHT = (206, 202, 196, 255)
ASH_DARK = (104, 100, 96, 255)


def burned():
    """What fire leaves of a zombie: a flat heap of pale grey ash in the figure's outline, its limbs
    fallen apart into crumbs, no face and no colour of any living kind, on a faint ring of soot
    (pale where the coals and the fireproof kind 6 are dark)."""
    cv = Canvas(N, N)
    r = rng("burned")
    soot = cv.layer()
    cv.ellipse(C, C, 30, 31, (40, 36, 34, 70), layer=soot)
    soot = soot.filter(ImageFilter.GaussianBlur(4 * SS))
    cv.paste(soot)
    lay = cv.layer()
    g = geometry(1)
    # the heap: body and head slumped into one low, lumpy mound, spread wider than a standing figure
    blob(cv, lay, 34, C, 17, ASH, r, lumps=7, wobble=0.3)
    blob(cv, lay, 40, C, 10, ASH, r, lumps=5, wobble=0.25)
    # the limbs: broken into crumbs along where the arms lay
    for lower in (True, False):
        sh, el, hd = g["shoulder"], g["elbow"], g["hand"]
        if not lower:
            sh, el, hd = mirror(sh), mirror(el), mirror(hd)
        for t in (0.25, 0.6, 0.95):
            x = sh[0] + (hd[0] - sh[0]) * t - 2
            y = sh[1] + (hd[1] - sh[1]) * t + (C - sh[1]) * 0.15
            cv.circle(x + r.uniform(-1.5, 1.5), y + r.uniform(-1.5, 1.5), r.uniform(3.0, 4.2), ASH, layer=lay)
    # lighter drifts on top and dark cracks through the ash
    for _ in range(7):
        cv.ellipse(r.uniform(24, 46), r.uniform(24, 48), r.uniform(2.5, 5), r.uniform(1.5, 3), ASH_LIGHT,
                   layer=lay)
    for _ in range(9):
        x, y = r.uniform(22, 48), r.uniform(22, 50)
        cv.line([(x, y), (x + r.uniform(-5, 5), y + r.uniform(-5, 5))], ASH_DARK, 0.9, layer=lay)
    cv.paste(finish(lay, cv, 1.0))
    # a last wisp of pale smoke
    smoke = cv.layer()
    for _ in range(3):
        cv.circle(r.uniform(28, 46), r.uniform(26, 46), r.uniform(4, 6), (230, 230, 230, 50), layer=smoke)
    smoke = smoke.filter(ImageFilter.GaussianBlur(2.5 * SS))
    cv.paste(smoke)
    return cv.result()


def blob(cv, lay, cx, cy, radius, color, r, lumps=9, wobble=0.35):
    pts = []
    for i in range(40):
        a = 2 * math.pi * i / 40
        pts.append(a)
    offsets = [r.uniform(-wobble, wobble) for _ in range(lumps)]
    poly = []
    for a in pts:
        f = 0
        for j, o in enumerate(offsets):
            f += o * math.cos((j + 1) * a + j)
        rr = radius * (1 + f / 2.2)
        poly.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    cv.polygon(poly, color, layer=lay)


def blood_pool():
    cv = Canvas(N, N)
    r = rng("pool")
    lay = cv.layer()
    blob(cv, lay, C, C, 27, (120, 6, 12, 235), r)
    for _ in range(6):
        a = r.uniform(0, 2 * math.pi)
        d = r.uniform(24, 31)
        cv.circle(C + math.cos(a) * d, C + math.sin(a) * d, r.uniform(2, 4), (120, 6, 12, 235), layer=lay)
    inner = cv.layer()
    blob(cv, inner, C + 2, C - 1, 19, (168, 14, 20, 255), r)
    lay = Image.alpha_composite(lay, inner)
    cv.paste(lay)
    cv.ellipse(C + 8, C - 9, 5, 2.4, (230, 120, 120, 140))
    return cv.result()


def blood_splatter():
    cv = Canvas(N, N)
    r = rng("splatter")
    lay = cv.layer()
    col = (176, 10, 18, 215)
    for _ in range(7):
        blob(cv, lay, r.uniform(24, 50), r.uniform(22, 50), r.uniform(3, 6.5), col, r, lumps=5)
    for _ in range(10):
        a = r.uniform(0, 2 * math.pi)
        d0, d1 = r.uniform(4, 10), r.uniform(14, 28)
        p0 = (C + math.cos(a) * d0, C + math.sin(a) * d0)
        p1 = (C + math.cos(a) * d1, C + math.sin(a) * d1)
        cv.line([p0, p1], col, r.uniform(1.0, 2.2), layer=lay)
        cv.circle(p1[0], p1[1], r.uniform(1.2, 2.4), col, layer=lay)
    for _ in range(14):
        cv.circle(r.uniform(8, 64), r.uniform(8, 64), r.uniform(0.6, 1.6), col, layer=lay)
    cv.paste(lay)
    return cv.result()


def assemble(kind, model=1, size=None):
    """The figure at rest: base image plus all parts (used by the shop pictures and docs)."""
    img = base_shadow()
    if kind == 0:
        parts = [part_foot(0, True, model), part_foot(0, False, model)]
    else:
        parts = [part_foot(kind, True), part_foot(kind, False)]
    parts += [part_arm(kind, True), part_arm(kind, False), part_forearm(kind, True), part_forearm(kind, False),
              part_head(kind)]
    for p in parts:
        img = Image.alpha_composite(img, p)
    return img


def build():
    save_png(base_shadow(), "TileGameResources/zombie1.png")
    for model in (1, 2, 3):
        save_png(part_foot(0, True, model), "TileGameResources/player_right_foot_%d.png" % model)
        save_png(part_foot(0, False, model), "TileGameResources/player_left_foot_%d.png" % model)
    # a never-written "tank" setting reads as 0: give it the plain boots too
    save_png(part_foot(0, True, 1), "TileGameResources/player_right_foot_0.png")
    save_png(part_foot(0, False, 1), "TileGameResources/player_left_foot_0.png")
    save_png(part_arm(0, True), "TileGameResources/player_right_arm.png")
    save_png(part_arm(0, False), "TileGameResources/player_left_arm.png")
    save_png(part_forearm(0, True), "TileGameResources/player_right_arm1.png")
    save_png(part_forearm(0, False), "TileGameResources/player_left_arm1.png")
    save_png(part_head(0), "TileGameResources/player_head.png")
    for kind in range(1, 7):
        p = "TileGameResources/zombie%d_" % kind
        save_png(part_foot(kind, True), p + "right_foot.png")
        save_png(part_foot(kind, False), p + "left_foot.png")
        save_png(part_arm(kind, True), p + "right_arm.png")
        save_png(part_arm(kind, False), p + "left_arm.png")
        save_png(part_forearm(kind, True), p + "right_arm1.png")
        save_png(part_forearm(kind, False), p + "left_arm1.png")
        save_png(part_head(kind), p + "head.png")
    save_png(burned(), "TileGameResources/zombie_burned.png")
    save_png(blood_pool(), "TileGameResources/zombie_blood.png")
    save_png(blood_splatter(), "TileGameResources/zombie_blood1.png")


if __name__ == "__main__":
    build()
