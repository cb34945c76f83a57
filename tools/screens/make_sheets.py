#!/usr/bin/env python3
"""Contact sheets of every screen on the five screen shapes, one sheet per shape.

    python3 tools/screens/make_sheets.py [BUILD_DIR]

Runs BUILD_DIR/tools/screens/screen_shots (default build/default) once per shape,
each in another language, and writes docs/screens/<W>x<H>.png. Needs python3-pil.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# shape, language shown on it
SHAPES = [((1280, 720), "en"), ((1920, 1080), "de"), ((2340, 1080), "ru"), ((1024, 768), "fr"),
          ((1080, 1920), "ja")]
CELL_HEIGHT = {True: 300, False: 420}  # landscape, portrait
COLUMNS = 4
CAPTION = 30
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def shoot(binary, shape, language, folder):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    size = "%dx%d" % shape
    subprocess.run([binary, os.path.join(ROOT, "assets"), folder, size, language], env=env,
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return sorted(f for f in os.listdir(folder) if f.endswith(".png"))


def sheet(shape, language, folder, files):
    w, h = shape
    cell_h = CELL_HEIGHT[w >= h]
    cell_w = int(round(cell_h * w / h))
    rows = (len(files) + COLUMNS - 1) // COLUMNS
    pad = 12
    out = Image.new("RGB", (COLUMNS * (cell_w + pad) + pad, rows * (cell_h + CAPTION + pad) + pad),
                    (250, 250, 250))
    draw = ImageDraw.Draw(out)
    font = ImageFont.truetype(FONT, 18)
    for i, name in enumerate(files):
        x = pad + (i % COLUMNS) * (cell_w + pad)
        y = pad + (i // COLUMNS) * (cell_h + CAPTION + pad)
        shot = Image.open(os.path.join(folder, name)).convert("RGB").resize((cell_w, cell_h), Image.LANCZOS)
        out.paste(shot, (x, y))
        title = name.split("_", 1)[1][:-4].replace("_", " ")
        if i == 0:
            title += "  (%dx%d, %s)" % (w, h, language)
        draw.text((x, y + cell_h + 5), title, fill=(30, 30, 30), font=font)
    return out


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default")
    binary = os.path.join(build, "tools", "screens", "screen_shots")
    target = os.path.join(ROOT, "docs", "screens")
    os.makedirs(target, exist_ok=True)
    for shape, language in SHAPES:
        with tempfile.TemporaryDirectory() as folder:
            files = shoot(binary, shape, language, folder)
            path = os.path.join(target, "%dx%d.png" % shape)
            sheet(shape, language, folder, files).save(path, optimize=True)
            print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
