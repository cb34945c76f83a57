"""Menu pictures: buttons, toggles, titles, shop cards, pause-menu map and the menu background."""
import math

from PIL import Image, ImageDraw, ImageFilter

import make_figures as fig
import make_sprites as spr
from common import (BOLD_FONT, SS, TILE, Canvas, grey_out, new, radial_gradient, rng, save_jpg,
                    save_png, shade, with_outline)

B = 256  # square buttons are 256 x 256
WHITE = (255, 255, 255, 255)
INK = (40, 30, 36, 255)

COLOURS = {
    "green": (70, 190, 80), "blue": (60, 140, 235), "orange": (250, 150, 40), "red": (230, 60, 60),
    "purple": (150, 90, 220), "teal": (40, 170, 170), "grey": (120, 130, 150), "gold": (240, 190, 40),
}


def button(icon, colour, state="normal", size=B, shape="round"):
    """A rounded button with an icon. `state` is normal, sel (pressed) or dis (greyed)."""
    base = COLOURS[colour] + (255,)
    cv = Canvas(size, size)
    k = size / 256.0
    pressed = state == "sel"
    dy = 7 * k if pressed else 0
    if shape == "circle":
        def body(x0, y0, x1, y1, fill, lay=None):
            cv.ellipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, fill, layer=lay)
    else:
        def body(x0, y0, x1, y1, fill, lay=None):
            cv.rounded_rect(x0, y0, x1, y1, 48 * k, fill, layer=lay)
    if pressed:
        glow = cv.layer()
        body(4 * k, 4 * k, size - 4 * k, size - 4 * k, (255, 240, 120, 255), glow)
        cv.paste(glow.filter(ImageFilter.GaussianBlur(4 * k * SS)))
    # drop edge under the face (the face sinks onto it when pressed)
    body(14 * k, 22 * k, size - 14 * k, size - 8 * k, shade(base, 0.55))
    body(12 * k, 12 * k + dy, size - 12 * k, size - 20 * k + dy, INK)
    face = shade(base, 0.85) if pressed else base
    body(20 * k, 20 * k + dy, size - 20 * k, size - 28 * k + dy, face)
    hl = cv.layer()
    body(34 * k, 28 * k + dy, size - 34 * k, size * 0.45 + dy, shade(face, 1.35)[:3] + (120,), hl)
    cv.paste(hl)
    if pressed:
        cv.rounded_rect(14 * k, 14 * k + dy, size - 14 * k, size - 22 * k + dy, 48 * k, None,
                        outline=(255, 236, 90, 255), width=6 * k) if shape != "circle" else cv.ellipse(
            size / 2, size / 2 + dy - 4 * k, size / 2 - 14 * k, size / 2 - 18 * k, None,
            outline=(255, 236, 90, 255), width=6 * k)
    if icon:
        lay = cv.layer()
        sub = Canvas(256, 256, ss=cv.ss * k)
        sub.img = lay
        icon(sub, WHITE)
        lay = with_outline(sub.img, sub.ss, 7, INK)
        shifted = new(lay.width, lay.height)
        shifted.alpha_composite(lay, (0, int(round((dy - 4 * k) * cv.ss))))
        cv.paste(shifted)
    img = cv.result()
    if state == "dis":
        img = grey_out(img)
    return img


# ---------------------------------------------------------------- icons (256 x 256 space)

def icon_play(cv, col):
    cv.polygon([(94, 66), (190, 124), (94, 182)], col)


def icon_pause(cv, col):
    cv.rounded_rect(80, 70, 114, 178, 8, col)
    cv.rounded_rect(142, 70, 176, 178, 8, col)


def icon_home(cv, col):
    cv.polygon([(128, 52), (206, 122), (184, 122), (184, 192), (72, 192), (72, 122), (50, 122)], col)
    cv.rounded_rect(112, 140, 144, 192, 4, (60, 140, 235, 255))
    cv.rounded_rect(160, 64, 180, 100, 3, col)


def icon_replay(cv, col):
    d = cv.draw()
    s = cv.ss
    r = 58
    d.arc([s * (128 - r), s * (124 - r), s * (128 + r), s * (124 + r)], 320, 230, fill=col, width=int(s * 26))
    a = math.radians(230)
    ax, ay = 128 + math.cos(a) * r, 124 + math.sin(a) * r
    cv.polygon([(ax - 34, ay - 4), (ax + 20, ay - 30), (ax + 16, ay + 30)], col)


def icon_next(cv, col):
    cv.polygon([(64, 70), (140, 124), (64, 178)], col)
    cv.polygon([(124, 70), (200, 124), (124, 178)], col)


def icon_exit(cv, col):
    cv.line([(78, 74), (178, 174)], col, 34)
    cv.line([(178, 74), (78, 174)], col, 34)


def icon_cart(cv, col):
    cv.line([(46, 70), (78, 70), (100, 150), (184, 150)], col, 16)
    cv.polygon([(84, 88), (206, 88), (188, 138), (98, 138)], col)
    cv.circle(108, 178, 16, col)
    cv.circle(174, 178, 16, col)


def icon_shield(cv, col):
    cv.polygon([(128, 46), (196, 72), (190, 132), (160, 178), (128, 200), (96, 178), (66, 132), (60, 72)], col)
    cv.line([(94, 122), (118, 148), (164, 98)], (60, 110, 150, 255), 16)


def icon_apps(cv, col):
    for i in range(2):
        for j in range(2):
            x, y = 66 + i * 68, 60 + j * 68
            cv.rounded_rect(x, y, x + 56, y + 56, 14, col)


def icon_video(cv, col):
    cv.rounded_rect(50, 78, 162, 160, 16, col)
    cv.polygon([(160, 104), (206, 80), (206, 158), (160, 134)], col)
    cv.polygon([(92, 96), (128, 119), (92, 142)], (40, 170, 170, 255))
    cv.text(170, 196, "+5", 52, (255, 220, 60, 255), stroke=5, stroke_fill=INK)


def icon_speaker(cv, col, on=True, note=False):
    if note:
        cv.circle(96, 170, 26, col)
        cv.circle(172, 152, 26, col)
        cv.line([(118, 170), (118, 70)], col, 14)
        cv.line([(194, 152), (194, 52)], col, 14)
        cv.polygon([(111, 58), (201, 40), (201, 74), (111, 92)], col)
    else:
        cv.polygon([(52, 100), (92, 100), (140, 58), (140, 190), (92, 148), (52, 148)], col)
        if on:
            d = cv.draw()
            s = cv.ss
            for r in (34, 62):
                d.arc([s * (140 - r), s * (124 - r), s * (140 + r), s * (124 + r)], -50, 50, fill=col,
                      width=int(s * 14))
    if not on:
        cv.line([(60, 204), (204, 48)], (230, 40, 40, 255), 22)


# ---------------------------------------------------------------- other pictures

def sounds_sheet():
    sheet = new(384, 384)
    cells = [(0, 0, dict(on=True)), (192, 0, dict(on=False)), (0, 192, dict(on=True, note=True)),
             (192, 192, dict(on=False, note=True))]
    for x, y, kw in cells:
        img = button(lambda cv, col, kw=kw: icon_speaker(cv, col, **kw), "teal" if kw["on"] else "grey", size=192,
                     shape="circle")
        sheet.alpha_composite(img, (x, y))
    return sheet


def level_button(state):
    size = 256
    cv = Canvas(size, size)
    colour = {"normal": (255, 236, 170, 255), "sel": (255, 210, 90, 255), "dis": (190, 190, 196, 255)}[state]
    dy = 7 if state == "sel" else 0
    cv.rounded_rect(10, 22, 246, 250, 40, (90, 70, 40, 255) if state != "dis" else (100, 100, 106, 255))
    cv.rounded_rect(8, 8 + dy, 248, 236 + dy, 40, INK)
    cv.rounded_rect(18, 18 + dy, 238, 226 + dy, 32, colour)
    cv.rounded_rect(30, 30 + dy, 226, 214 + dy, 26, None, outline=shade(colour, 0.8), width=4)
    if state == "sel":
        cv.rounded_rect(12, 12 + dy, 244, 232 + dy, 38, None, outline=(255, 250, 200, 255), width=6)
    if state == "dis":
        # a large, pale padlock pressed into the middle: the black number drawn over it stays
        # as readable as on an open level, and the lock still shows around and between the digits
        lock = shade(colour, LOCK_SHADE)
        cv.rounded_rect(78, 118 + dy, 178, 196 + dy, 14, lock)
        d = cv.draw()
        s = cv.ss
        d.arc([s * 94, s * 58, s * 162, s * 150], 180, 360, fill=lock, width=int(s * 15))
        d.line([(s * 94, s * 104), (s * 94, s * 122)], fill=lock, width=int(s * 15))
        d.line([(s * 162, s * 104), (s * 162, s * 122)], fill=lock, width=int(s * 15))
        cv.circle(128, 150 + dy, 9, shade(colour, LOCK_SHADE * LOCK_SHADE))
    return cv.result()


# How much darker than the locked button's face its padlock is: pale enough for black digits
LOCK_SHADE = 0.9


def title(text, colour, sub_colour, deco):
    w, h = 960, 320
    cv = Canvas(w, h, ss=2)
    r = rng(text)
    lay = cv.layer()
    cv.rounded_rect(40, 60, w - 40, h - 40, 60, INK, layer=lay)
    cv.rounded_rect(52, 72, w - 52, h - 52, 50, sub_colour, layer=lay)
    cv.rounded_rect(52, 72, w - 52, 150, 50, shade(sub_colour, 1.25)[:3] + (255,), layer=lay)
    cv.paste(lay)
    if deco == "stars":
        for x, y, s in ((110, 70, 44), (w - 110, 70, 44), (w / 2, 40, 34), (240, 44, 26), (w - 240, 44, 26)):
            pts = []
            for i in range(10):
                a = -math.pi / 2 + i * math.pi / 5
                rr = s if i % 2 == 0 else s * 0.45
                pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
            cv.polygon(pts, (255, 220, 50, 255), outline=INK, width=5)
    else:
        for _ in range(9):
            x = r.uniform(110, w - 110)
            ln = r.uniform(14, 34)
            cv.capsule((x, h - 50), (x, h - 50 + ln), r.uniform(12, 20), (170, 10, 20, 255))
            cv.circle(x, h - 50 + ln, 12, (170, 10, 20, 255))
    cv.text(w / 2, h / 2 + 18, text, 128, colour, stroke=9, stroke_fill=INK)
    return cv.result()


def hero_card(model, state):
    size = 256
    frames = {1: (176, 110, 60, 255), 2: (180, 190, 204, 255), 3: (250, 200, 50, 255)}
    cv = Canvas(size, size)
    dy = 7 if state == "sel" else 0
    cv.rounded_rect(10, 22, 246, 250, 36, shade(frames[model], 0.5))
    if state == "sel":
        glow = cv.layer()
        cv.rounded_rect(2, 2, 254, 254, 40, (255, 240, 120, 255), layer=glow)
        cv.paste(glow.filter(ImageFilter.GaussianBlur(4 * SS)))
        cv.rounded_rect(10, 22, 246, 250, 36, shade(frames[model], 0.5))
    cv.rounded_rect(8, 8 + dy, 248, 236 + dy, 36, INK)
    cv.rounded_rect(16, 16 + dy, 240, 228 + dy, 30, frames[model])
    inner = (70, 130, 60, 255) if state != "sel" else (96, 160, 80, 255)
    cv.rounded_rect(30, 30 + dy, 226, 190 + dy, 22, inner)
    img = cv.result()
    # the hero in mid stride, facing up, large
    f = hero_pose(model, 2.5)
    img.alpha_composite(f, (128 - f.width // 2, 110 - f.height // 2 + dy))
    c2 = Canvas(size, size)
    for i in range(model):
        x = 128 + (i - (model - 1) / 2.0) * 44
        c2.polygon([(x - 18, 206 + dy), (x + 4, 206 + dy), (x + 20, 218 + dy), (x + 4, 230 + dy), (x - 18, 230 + dy),
                    (x - 2, 218 + dy)], (255, 255, 255, 255), outline=INK, width=4)
    img.alpha_composite(c2.result())
    if state == "dis":
        img = grey_out(img)
    return img


def hero_pose(model, scale):
    """The hero's parts at `scale` times the figure size, feet apart as in a stride, facing up."""
    n = int(fig.N * scale)
    parts = [(fig.part_foot(0, True, model), (18, 0)), (fig.part_foot(0, False, model), (-18, 0)),
             (fig.part_arm(0, True), (-3, 0)), (fig.part_arm(0, False), (3, 0)),
             (fig.part_forearm(0, True), (-2, 0)), (fig.part_forearm(0, False), (2, 0)),
             (fig.part_head(0), (0, 0))]
    pad = int(20 * scale)
    img = new(n + 2 * pad, n + 2 * pad)
    img.alpha_composite(fig.base_shadow().resize((n, n), Image.LANCZOS), (pad, pad))
    for p, (dx, dyy) in parts:
        big = p.resize((n, n), Image.LANCZOS)
        img.alpha_composite(big, (pad + int(dx * scale), pad + int(dyy * scale)))
    return img.rotate(90, resample=Image.BICUBIC)


def lock_overlay():
    size = 256
    cv = Canvas(size, size)
    cv.rounded_rect(8, 8, 248, 236, 36, (20, 20, 30, 120))
    d = cv.draw()
    s = cv.ss
    d.arc([s * 84, s * 40, s * 172, s * 150], 180, 360, fill=INK, width=int(s * 30))
    d.arc([s * 90, s * 46, s * 166, s * 144], 180, 360, fill=(200, 204, 214, 255), width=int(s * 18))
    cv.line([(99, 96), (99, 120)], INK, 30, round_caps=False)
    cv.line([(157, 96), (157, 120)], INK, 30, round_caps=False)
    cv.line([(99, 96), (99, 120)], (200, 204, 214, 255), 18, round_caps=False)
    cv.line([(157, 96), (157, 120)], (200, 204, 214, 255), 18, round_caps=False)
    cv.rounded_rect(64, 110, 192, 210, 18, INK)
    cv.rounded_rect(72, 118, 184, 202, 12, (250, 196, 40, 255))
    cv.circle(128, 148, 12, INK)
    cv.polygon([(122, 150), (134, 150), (138, 184), (118, 184)], INK)
    return cv.result()


def radar_icon(cv, col):
    cv.circle(128, 122, 84, (20, 60, 30, 255))
    cv.circle(128, 122, 76, (30, 110, 50, 255))
    d = cv.draw()
    s = cv.ss
    for r in (26, 52):
        d.ellipse([s * (128 - r), s * (122 - r), s * (128 + r), s * (122 + r)], outline=(120, 240, 140, 255),
                  width=int(s * 4))
    cv.line([(128, 46), (128, 198)], (120, 240, 140, 255), 3)
    cv.line([(52, 122), (204, 122)], (120, 240, 140, 255), 3)
    d.pieslice([s * 52, s * 46, s * 204, s * 198], 290, 340, fill=(160, 255, 170, 180))
    cv.line([(128, 122), (128 + 76 * math.cos(math.radians(340)), 122 + 76 * math.sin(math.radians(340)))],
            (220, 255, 220, 255), 6)
    for x, y in ((168, 86), (96, 150), (150, 168)):
        cv.circle(x, y, 9, (255, 60, 50, 255))


def bought():
    cv = Canvas(128, 128)
    cv.circle(64, 66, 58, INK)
    cv.circle(64, 62, 52, (70, 190, 80, 255))
    cv.line([(36, 64), (56, 86), (94, 40)], WHITE, 16)
    return cv.result()


def selector():
    cv = Canvas(128, 96)
    lay = cv.layer()
    cv.polygon([(64, 6), (118, 62), (84, 62), (84, 90), (44, 90), (44, 62), (10, 62)], (255, 214, 40, 255), layer=lay)
    cv.polygon([(64, 20), (96, 54), (64, 54)], (255, 240, 150, 255), layer=lay)
    cv.img = with_outline(lay, cv.ss, 4, INK)
    return cv.result()


def map_picture():
    w, h = 300, 192
    cv = Canvas(w, h, ss=3)
    r = rng("mapart")
    cv.rounded_rect(2, 2, w - 2, h - 2, 10, (120, 86, 50, 255))
    cv.rounded_rect(7, 7, w - 7, h - 7, 8, (236, 218, 170, 255))
    lay = cv.layer()
    for i in range(40):
        x, y = r.uniform(10, w - 10), r.uniform(10, h - 10)
        cv.circle(x, y, r.uniform(6, 16), (214, 196, 146, 90), layer=lay)
    cv.paste(lay.filter(ImageFilter.GaussianBlur(4 * 3)))
    # river, paths, trees and a few ruins
    pts = [(60 + 18 * math.sin(t / 3.0), 8 + t * 8.0) for t in range(23)]
    cv.line(pts, (90, 150, 210, 255), 10)
    cv.line(pts, (140, 190, 236, 255), 4)
    cv.line([(10, 120), (70, 110), (140, 130), (200, 90), (290, 100)], (180, 140, 90, 255), 5)
    for x, y in ((210, 150), (240, 40), (130, 50)):
        cv.rounded_rect(x - 14, y - 10, x + 14, y + 10, 3, (150, 140, 130, 255), outline=(90, 80, 70, 255), width=2)
    for _ in range(26):
        x, y = r.uniform(100, w - 14), r.uniform(14, h - 14)
        cv.circle(x, y + 2, 7, (70, 100, 50, 255))
        cv.circle(x, y, 6, (100, 150, 70, 255))
    cv.ellipse(250, 130, 22, 14, (230, 120, 40, 255), outline=(160, 60, 20, 255), width=2)
    d = cv.draw()
    s = cv.ss
    for gx in range(0, w, 30):
        d.line([(s * gx, s * 8), (s * gx, s * (h - 8))], fill=(150, 120, 80, 70), width=s)
    for gy in range(0, h, 30):
        d.line([(s * 8, s * gy), (s * (w - 8), s * gy)], fill=(150, 120, 80, 70), width=s)
    # compass rose
    cv.polygon([(272, 14), (278, 32), (272, 28), (266, 32)], (170, 40, 40, 255))
    return cv.result()


def map_dot():
    cv = Canvas(32, 32)
    cv.rounded_rect(1, 1, 31, 31, 3, (255, 255, 255, 60), outline=(255, 255, 255, 230), width=3)
    return cv.result()


def zombie_dot():
    cv = Canvas(24, 24)
    cv.circle(12, 12, 11, (90, 0, 0, 255))
    cv.circle(12, 12, 9, (235, 30, 30, 255))
    cv.circle(9.5, 9, 3, (255, 150, 150, 255))
    return cv.result()


# Where the screens that use the background put their buttons and labels,
# as fractions of the screen (the picture is stretched over every shape): all
# of the middle, from the bottom edge up to 0.85 of the height. Only the band
# above stays free of them, and the stand-in banner sits in its middle.
CALM_TOP = 0.85


def meadow(w, h, r):
    """A soft, even meadow: the grass tiles blurred and blended into one calm green."""
    _, tiles = spr.make_tileset()
    img = Image.new("RGBA", (w, h), (0, 0, 0, 255))
    for row in range(h // TILE + 1):
        for col in range(w // TILE + 1):
            img.alpha_composite(tiles[r.choice(["grass"] * 5 + ["grass_tufts"])], (col * TILE, row * TILE))
    img = img.filter(ImageFilter.GaussianBlur(10))
    flat = Image.new("RGBA", (w, h), (92, 150, 70, 255))
    img = Image.blend(img, flat, 0.55)
    # broad mown stripes, light and dark by turns: a lawn, never a pattern to read
    stripes = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(stripes)
    width = 240
    for i in range(-h // width - 1, w // width + 2):
        x = i * width
        tone = (255, 255, 230, 14) if i % 2 == 0 else (0, 30, 0, 14)
        d.polygon([(x, h), (x + width, h), (x + width + h * 0.4, 0), (x + h * 0.4, 0)], fill=tone)
    return Image.alpha_composite(img, stripes.filter(ImageFilter.GaussianBlur(30)))


def background():
    """Menu background: a calm meadow under every button and a hedge along the free band at
    the top. No title: the screens draw their own."""
    w, h = 1920, 1080
    r = rng("menubg2")
    img = meadow(w, h, r)
    _, tiles = spr.make_tileset()
    band = int(round(h * (1 - CALM_TOP)))
    hedge_row = Image.new("RGBA", (w, TILE), (0, 0, 0, 0))
    for col in range(w // TILE + 1):
        hedge_row.alpha_composite(tiles["hedge"], (col * TILE, 0))
    hedge_row = hedge_row.resize((w, band), Image.LANCZOS)
    img.alpha_composite(hedge_row, (0, 0))
    # a soft shadow under the hedge, so its edge does not cut the meadow hard
    shadow = Image.new("RGBA", (w, 40), (0, 0, 0, 0))
    d = ImageDraw.Draw(shadow)
    for y in range(40):
        d.line([(0, y), (w, y)], fill=(20, 40, 10, int(90 * (1 - y / 40.0))))
    img.alpha_composite(shadow, (0, band))
    # Nothing with a shape of its own (no figure, crate or flame): the screens stretch the
    # picture to any shape, which would turn such things into tall planks or squat smears,
    # while grass, hedge and shade only grow coarser or finer.
    vig = radial_gradient(w, h, (0, 0, 0, 0), (0, 0, 0, 90), radius=1250)
    img = Image.alpha_composite(img, vig)
    return img.convert("RGB")


def build():
    simple = [
        ("pauseBtn", icon_pause, "blue"), ("home", icon_home, "blue"), ("play1", icon_play, "green"),
        ("moreAppsPlay", icon_apps, "purple"), ("setupBtn", icon_cart, "orange"),
        ("privacyBtn", icon_shield, "grey"), ("exit", icon_exit, "red"), ("playNext", icon_next, "green"),
        ("replay", icon_replay, "orange"), ("inn-app", icon_video, "teal"),
    ]
    for name, icon, colour in simple:
        shape = "circle" if name == "pauseBtn" else "round"
        save_png(button(icon, colour, "normal", shape=shape), name + ".png")
        save_png(button(icon, colour, "sel", shape=shape), name + "Sel.png")
    save_png(sounds_sheet(), "sounds.png")
    save_png(level_button("normal"), "levelBtn.png")
    save_png(level_button("sel"), "levelBtnSel.png")
    save_png(level_button("dis"), "levelBtnDis.png")
    save_png(title("YOU WON!", (255, 220, 60, 255), (60, 150, 70, 255), "stars"), "laimejo.png")
    save_png(title("YOU LOST", (255, 90, 80, 255), (70, 40, 50, 255), "drips"), "pralaimejo.png")
    for m in (1, 2, 3):
        save_png(hero_card(m, "normal"), "tank%d.png" % m)
        save_png(hero_card(m, "sel"), "tank%dSel.png" % m)
        if m > 1:
            save_png(hero_card(m, "dis"), "tank%dDis.png" % m)
    save_png(lock_overlay(), "tank3Lock.png")
    save_png(button(radar_icon, "gold", "normal"), "armor.png")
    save_png(button(radar_icon, "gold", "sel"), "armorSel.png")
    save_png(button(radar_icon, "gold", "dis"), "armorDis.png")
    save_png(bought(), "bought.png")
    save_png(selector(), "selector.png")
    save_png(map_picture(), "map.png")
    save_png(map_dot(), "map_dot.png")
    save_png(zombie_dot(), "zombie_dot.png")
    save_jpg(background(), "background.jpg")


if __name__ == "__main__":
    build()
