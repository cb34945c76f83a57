"""Shared helpers for the Morvanta asset generators.

Every picture is drawn at a multiple of its final size (SS) and shrunk with a
Lanczos filter, which gives smooth edges. Files are written without metadata
(no time stamps), so a rebuild produces byte-identical output.
"""
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
TGR = os.path.join(ASSETS, "TileGameResources")
DOCS = os.path.join(ROOT, "docs")

SS = 4  # supersampling factor used by the drawing helpers

FIGURE = 72  # every figure part is a 72 x 72 canvas, centre (36, 36)
TILE = 92  # map tile size

BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

OUTLINE = (34, 26, 30, 255)


def rng(name):
    """A random generator seeded from a name, so each picture has its own stable stream."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % 2147483647
    return random.Random(seed)


def out_path(rel):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def save_png(img, rel, root=None):
    path = os.path.join(root, rel) if root else out_path(rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=False, compress_level=9)
    return path


def save_jpg(img, rel):
    path = out_path(rel)
    img.convert("RGB").save(path, "JPEG", quality=88, optimize=True, progressive=False)
    return path


def new(w, h, color=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), color)


def shrink(img, w, h):
    """Downsample a supersampled RGBA image with premultiplied alpha (no dark fringes)."""
    r, g, b, a = img.split()
    pre = Image.merge("RGBA", (
        ImageChops.multiply(r, a), ImageChops.multiply(g, a), ImageChops.multiply(b, a), a))
    small = pre.resize((w, h), Image.LANCZOS)
    import numpy as np
    arr = np.asarray(small).astype(np.float64)
    alpha = arr[..., 3:4]
    rgb = np.where(alpha > 0, arr[..., :3] * 255.0 / np.maximum(alpha, 1), 0)
    out = np.concatenate([np.clip(rgb, 0, 255), alpha], axis=2).round().astype("uint8")
    return Image.fromarray(out, "RGBA")


class Canvas:
    """A supersampled RGBA canvas addressed in final-pixel units."""

    def __init__(self, w, h, ss=SS, bg=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = new(int(round(w * ss)), int(round(h * ss)), bg)

    def s(self, v):
        return v * self.ss

    def layer(self):
        return new(self.img.width, self.img.height)

    def paste(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    def draw(self, layer=None):
        return ImageDraw.Draw(layer if layer is not None else self.img)

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0, layer=None):
        d = self.draw(layer)
        box = [self.s(cx - rx), self.s(cy - ry), self.s(cx + rx), self.s(cy + ry)]
        d.ellipse(box, fill=fill, outline=outline, width=int(self.s(width)) if outline else 0)

    def circle(self, cx, cy, r, fill, outline=None, width=0, layer=None):
        self.ellipse(cx, cy, r, r, fill, outline, width, layer)

    def polygon(self, pts, fill, outline=None, width=0, layer=None):
        d = self.draw(layer)
        p = [(self.s(x), self.s(y)) for x, y in pts]
        d.polygon(p, fill=fill)
        if outline and width:
            d.line(p + [p[0]], fill=outline, width=int(self.s(width)), joint="curve")

    def line(self, pts, fill, width, layer=None, round_caps=True):
        d = self.draw(layer)
        p = [(self.s(x), self.s(y)) for x, y in pts]
        d.line(p, fill=fill, width=max(1, int(self.s(width))), joint="curve")
        if round_caps:
            r = width / 2.0
            for x, y in pts:
                self.circle(x, y, r, fill, layer=layer)

    def capsule(self, p0, p1, width, fill, outline=None, ow=0, layer=None):
        """A limb: a thick line with round ends, optionally outlined."""
        if outline:
            self.line([p0, p1], outline, width + 2 * ow, layer)
        self.line([p0, p1], fill, width, layer)

    def rounded_rect(self, x0, y0, x1, y1, r, fill, outline=None, width=0, layer=None):
        d = self.draw(layer)
        d.rounded_rectangle([self.s(x0), self.s(y0), self.s(x1), self.s(y1)], radius=self.s(r),
                            fill=fill, outline=outline, width=int(self.s(width)) if outline else 0)

    def text(self, x, y, txt, size, fill, font=BOLD_FONT, anchor="mm", stroke=0, stroke_fill=None,
             layer=None):
        d = self.draw(layer)
        f = ImageFont.truetype(font, int(self.s(size)))
        d.text((self.s(x), self.s(y)), txt, font=f, fill=fill, anchor=anchor,
               stroke_width=int(self.s(stroke)), stroke_fill=stroke_fill)

    def blur(self, radius):
        self.img = self.img.filter(ImageFilter.GaussianBlur(self.s(radius)))

    def result(self):
        return shrink(self.img, self.w, self.h)


def outline_layer(layer, ss, width, color=OUTLINE):
    """Return a dark silhouette of a layer grown by `width` final pixels (drawn under it)."""
    a = layer.split()[3]
    # fast round dilation: blur the coverage and boost it, so everything closer
    # than about `width` to the shape becomes opaque
    sigma = max(1.0, 1.5 * width * ss)
    grown = a.filter(ImageFilter.GaussianBlur(sigma)).point(lambda v: min(255, v * 4))
    grown = ImageChops.lighter(grown, a)
    sil = Image.new("RGBA", layer.size, color)
    sil.putalpha(ImageChops.multiply(grown, Image.new("L", layer.size, color[3])))
    return sil


def with_outline(layer, ss, width, color=OUTLINE):
    return Image.alpha_composite(outline_layer(layer, ss, width, color), layer)


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(c, f):
    """Darken (f < 1) or lighten (f > 1) a colour."""
    if f <= 1:
        return tuple([int(c[i] * f) for i in range(3)] + list(c[3:]))
    return tuple([int(c[i] + (255 - c[i]) * (f - 1)) for i in range(3)] + list(c[3:]))


def grey_out(img):
    """Disabled look: desaturated and lighter, as opaque as the picture itself, so that
    nothing of the background shows through a disabled button."""
    r, g, b, a = img.split()
    lum = Image.merge("RGB", (r, g, b)).convert("L")
    lum = lum.point(lambda v: int(110 + v * 0.45))
    out = Image.merge("RGBA", (lum, lum, lum, a))
    return out


def radial_gradient(w, h, inner, outer, cx=None, cy=None, radius=None):
    import numpy as np
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    radius = math.hypot(w / 2, h / 2) if radius is None else radius
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float64)
    t = np.clip(np.hypot(xx - cx, yy - cy) / radius, 0, 1)[..., None]
    a = np.array(inner, dtype=np.float64)
    b = np.array(outer, dtype=np.float64)
    arr = (a + (b - a) * t).round().astype("uint8")
    return Image.fromarray(arr, "RGBA" if len(inner) == 4 else "RGB")
