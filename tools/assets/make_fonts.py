"""The two fonts of the game.

fonts/DIGITALDREAM.ttf  the counters' digital font "Morvanta Digits": DSEG14 Classic Bold (OFL-1.1)
                        from Debian's fonts-dseg, renamed as the licence asks of a modified
                        version, with two glyphs redrawn for small counters: "/" as one solid
                        stroke across the full digit height (the segment pair of the original
                        reads as a comma at h/20), and "1" with its ink centred in its cell
                        (the original sits at the right, as on a display, which puts a lone
                        "1" off-centre on its level button).
fonts/menu.ttf          the menu font: a subset of Noto Sans CJK (OFL-1.1, Debian's fonts-noto-cjk,
                        face 0 of NotoSansCJK-Regular.ttc) with Latin, Cyrillic, Kana, the common
                        Hangul syllables and every character of the language files, converted
                        from CFF to TrueType outlines.
"""
import glob
import os
import shutil

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

from common import ASSETS, ROOT, out_path

DSEG = "/usr/share/fonts/truetype/dseg/DSEG14Classic-Bold.ttf"
DSEG_COPYRIGHT = "/usr/share/doc/fonts-dseg/copyright"
NOTO_CANDIDATES = ["/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"]
NOTO_COPYRIGHT = "/usr/share/doc/fonts-noto-cjk/copyright"
# Noto Sans CJK lacks part of Latin Extended-A (Lithuanian and Polish letters such as ą ę ė ž ł);
# those glyphs come from Noto Sans (OFL-1.1, Debian's fonts-noto-core)
NOTO_LATIN = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"

FIXED_TIME = 0x7B2A3A00  # a fixed head.created / head.modified value, so rebuilds are identical
# OS/2 fsType 0: installable embedding. Both licences (OFL-1.1) allow it, and a packaged font
# that forbids it (DSEG ships with 8, "editable embedding only") is flagged by Debian's lintian.
INSTALLABLE_EMBEDDING = 0


def ranges():
    cps = set()
    for a, b in ((0x20, 0x7E), (0xA0, 0x17F), (0x400, 0x4FF), (0x2010, 0x2027), (0x2030, 0x203A),
                 (0x2190, 0x2193), (0x3000, 0x303F), (0x3040, 0x30FF), (0x3131, 0x318E), (0xFF01, 0xFF5E),
                 (0xFF61, 0xFF9F)):
        cps.update(range(a, b + 1))
    cps.update((0x20AC, 0x2122, 0x2026, 0x00D7))
    # the 2350 Hangul syllables of KS X 1001 cover everyday Korean
    for cp in range(0xAC00, 0xD7A4):
        try:
            chr(cp).encode("euc_kr")
            cps.add(cp)
        except UnicodeEncodeError:
            pass
    return cps


# Text tables of the game and its desktop host kept in their sources (every language's words)
TEXT_TABLES = [os.path.join(ROOT, "desktop", "StandInTexts.cpp"),
               os.path.join(ROOT, "game", "level", "GuideTexts.cpp")]


def language_chars():
    cps = set()
    paths = sorted(glob.glob(os.path.join(ASSETS, "Localized_*")))
    for path in paths + [p for p in TEXT_TABLES if os.path.exists(p)]:
        with open(path, encoding="utf-8") as f:
            cps.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return cps


def to_truetype(font):
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyphs = {}
    for name in glyph_order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, 1.0, reverse_direction=True))
        glyphs[name] = pen.glyph()
    font["loca"] = newTable("loca")
    font["glyf"] = glyf = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = glyphs
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    glyf.compile(font)
    hmtx = font["hmtx"]
    for name, g in glyf.glyphs.items():
        if hasattr(g, "xMin"):
            hmtx[name] = (hmtx[name][0], g.xMin)
    maxp = newTable("maxp")
    maxp.tableVersion = 0x00010000
    maxp.maxZones = 1
    for attr in ("maxTwilightPoints", "maxStorage", "maxFunctionDefs", "maxInstructionDefs",
                 "maxStackElements", "maxSizeOfInstructions", "maxComponentElements"):
        setattr(maxp, attr, 0)
    font["maxp"] = maxp
    post = font["post"]
    post.formatType = 3.0
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\000\001\000\000"


def add_missing(font, wanted):
    """Copy glyphs for the wanted code points that the font lacks from Noto Sans."""
    src = TTFont(NOTO_LATIN)
    src_cmap = src.getBestCmap()
    src_gs = src.getGlyphSet()
    cmap = font.getBestCmap()
    order = list(font.getGlyphOrder())
    glyf, hmtx = font["glyf"], font["hmtx"]
    scale = font["head"].unitsPerEm / float(src["head"].unitsPerEm)
    added = {}
    for cp in sorted(wanted):
        if cp in cmap or cp not in src_cmap:
            continue
        name = "uni%04X" % cp
        rec = DecomposingRecordingPen(src_gs)
        src_gs[src_cmap[cp]].draw(rec)
        pen = TTGlyphPen(None)
        if scale != 1.0:
            from fontTools.pens.transformPen import TransformPen
            rec.replay(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
        else:
            rec.replay(pen)
        g = pen.glyph()
        g.recalcBounds(glyf)
        order.append(name)
        glyf.glyphs[name] = g
        adv = int(round(src["hmtx"][src_cmap[cp]][0] * scale))
        hmtx.metrics[name] = (adv, getattr(g, "xMin", 0))
        added[cp] = name
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for table in font["cmap"].tables:
        if table.isUnicode():
            for cp, name in added.items():
                if table.format == 4 and cp > 0xFFFF:
                    continue
                table.cmap[cp] = name
    for tag in ("vmtx", "vhea", "VORG"):
        if tag in font:
            del font[tag]
    return len(added)


def menu_font():
    src = next(p for p in NOTO_CANDIDATES if os.path.exists(p))
    font = TTFont(src, fontNumber=0, recalcTimestamp=False, lazy=False)
    opts = subset.Options()
    opts.layout_features = ["kern", "liga", "locl", "vert", "ccmp", "mark", "mkmk"]
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    opts.notdef_outline = True
    opts.hinting = False
    opts.desubroutinize = True
    sub = subset.Subsetter(opts)
    wanted = ranges() | language_chars()
    sub.populate(unicodes=sorted(wanted))
    sub.subset(font)
    to_truetype(font)
    add_missing(font, wanted)
    font["head"].created = FIXED_TIME
    font["head"].modified = FIXED_TIME
    font["OS/2"].fsType = INSTALLABLE_EMBEDDING
    path = out_path("fonts/menu.ttf")
    font.save(path, reorderTables=True)
    return path, len(font.getGlyphOrder())


DIGITS_FAMILY = "Morvanta Digits"
# the slash: a parallelogram over the digits' full height, as thick as a segment
SLASH_STROKE = 130
SLASH_FOOT = 170


def redraw_slash(font):
    glyf = font["glyf"]
    name = font.getBestCmap()[ord("/")]
    advance = font["hmtx"][name][0]
    top = font["head"].unitsPerEm
    x0 = SLASH_FOOT
    x1 = advance - SLASH_FOOT - SLASH_STROKE
    pen = TTGlyphPen(None)
    pen.moveTo((x0, 0))
    pen.lineTo((x0 + SLASH_STROKE, 0))
    pen.lineTo((x1 + SLASH_STROKE, top))
    pen.lineTo((x1, top))
    pen.closePath()
    glyph = pen.glyph()
    glyph.recalcBounds(glyf)
    glyf.glyphs[name] = glyph
    font["hmtx"].metrics[name] = (advance, glyph.xMin)


def centre_one(font):
    glyf = font["glyf"]
    name = font.getBestCmap()[ord("1")]
    glyph = glyf[name]
    advance = font["hmtx"][name][0]
    shift = int(round(advance / 2 - (glyph.xMin + glyph.xMax) / 2))
    coords = glyph.coordinates
    coords.translate((shift, 0))
    glyph.recalcBounds(glyf)
    font["hmtx"].metrics[name] = (advance, glyph.xMin)


def rename(font, family):
    style = "Bold"
    names = {1: family, 3: family + " " + style, 4: family + " " + style,
             6: family.replace(" ", "") + "-" + style}
    for record in font["name"].names:
        if record.nameID in names:
            record.string = names[record.nameID]


def digit_font():
    font = TTFont(DSEG, recalcTimestamp=False)
    redraw_slash(font)
    centre_one(font)
    rename(font, DIGITS_FAMILY)
    for tag in ("FFTM",):
        if tag in font:
            del font[tag]
    font["head"].created = FIXED_TIME
    font["head"].modified = FIXED_TIME
    font["OS/2"].fsType = INSTALLABLE_EMBEDDING
    font.save(out_path("fonts/DIGITALDREAM.ttf"), reorderTables=True)
    with open(DSEG_COPYRIGHT, encoding="utf-8") as f:
        licence = f.read()
    with open(out_path("fonts/DIGITALDREAM.LICENSE.txt"), "w", encoding="utf-8") as f:
        f.write("fonts/DIGITALDREAM.ttf is \"%s\", a modified version of DSEG14 Classic Bold:\n"
                "the glyphs of \"/\" and \"1\" are redrawn (see tools/assets/make_fonts.py).\n"
                "It is renamed because \"DSEG\" is a Reserved Font Name.\n\n" % DIGITS_FAMILY)
        f.write(licence)


def build():
    digit_font()
    if os.path.exists(NOTO_COPYRIGHT):
        shutil.copyfile(NOTO_COPYRIGHT, out_path("fonts/menu.LICENSE.txt"))
    menu_font()


if __name__ == "__main__":
    build()
