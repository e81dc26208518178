"""Drawing helpers shared by the picture pipeline: anti-aliased shapes, gradients, soft
shadows, outlines, emoji and text. Everything is computed, nothing is read from disk except
the Debian fonts, so the same packages give the same bytes."""

from __future__ import annotations

import json
import os
from functools import lru_cache

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont
from scipy import ndimage

SS = 4  # supersampling factor for shape edges

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
QUICKSAND_BOLD = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"


def hexc(s: str, a: int = 255) -> tuple[int, int, int, int]:
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t: float):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


# ---------------------------------------------------------------- masks

def _ss_canvas(size):
    return Image.new("L", (size[0] * SS, size[1] * SS), 0)


def _down(img, size):
    return img.resize(size, Image.BOX)


def rrect_mask(size, box, radius):
    """Rounded rectangle; box is (x0, y0, x1, y1) in float pixels."""
    im = _ss_canvas(size)
    x0, y0, x1, y1 = (v * SS for v in box)
    ImageDraw.Draw(im).rounded_rectangle((x0, y0, x1 - 1, y1 - 1), radius=radius * SS, fill=255)
    return _down(im, size)


def ellipse_mask(size, box):
    im = _ss_canvas(size)
    x0, y0, x1, y1 = (v * SS for v in box)
    ImageDraw.Draw(im).ellipse((x0, y0, x1 - 1, y1 - 1), fill=255)
    return _down(im, size)


def polygon_mask(size, points):
    im = _ss_canvas(size)
    ImageDraw.Draw(im).polygon([(x * SS, y * SS) for x, y in points], fill=255)
    return _down(im, size)


def draw_mask(size, fn):
    """fn(draw, s) draws white on a supersampled canvas; s is the scale to apply to coordinates."""
    im = _ss_canvas(size)
    fn(ImageDraw.Draw(im), SS)
    return _down(im, size)


def union(*masks):
    out = np.zeros(np.asarray(masks[0]).shape, np.float32)
    for m in masks:
        out = np.maximum(out, np.asarray(m, np.float32))
    return Image.fromarray(out.clip(0, 255).astype(np.uint8), "L")


def subtract(a, b):
    out = np.asarray(a, np.float32) * (1 - np.asarray(b, np.float32) / 255)
    return Image.fromarray(out.clip(0, 255).astype(np.uint8), "L")


def intersect(a, b):
    out = np.asarray(a, np.float32) * np.asarray(b, np.float32) / 255
    return Image.fromarray(out.clip(0, 255).astype(np.uint8), "L")


def dilate(mask, r):
    """Round outline growth by r pixels, anti-aliased (distance field of the shape)."""
    m = np.asarray(mask, np.float32) / 255
    inside = m > 0.5
    dist = ndimage.distance_transform_edt(~inside)
    # Soft edge: the original coverage gives sub-pixel accuracy at distance 0.
    grown = np.clip(r + 0.5 - dist, 0, 1)
    grown = np.maximum(grown, m)
    return Image.fromarray((grown * 255).round().astype(np.uint8), "L")


def erode(mask, r):
    inv = Image.fromarray(255 - np.asarray(mask, np.uint8), "L")
    return Image.fromarray(255 - np.asarray(dilate(inv, r), np.uint8), "L")


def shift(mask, dx, dy):
    out = Image.new(mask.mode, mask.size, 0)
    out.paste(mask, (dx, dy))
    return out


def scale_alpha(mask, a: float):
    return Image.fromarray((np.asarray(mask, np.float32) * a).round().clip(0, 255).astype(np.uint8), "L")


# ---------------------------------------------------------------- fills

def solid(size, color):
    return Image.new("RGBA", size, color)


def vgrad(size, top, bottom, y0=0, y1=None):
    w, h = size
    y1 = h if y1 is None else y1
    t = np.clip((np.arange(h, dtype=np.float32) - y0) / max(1, (y1 - y0 - 1)), 0, 1)[:, None, None]
    a = np.array(top, np.float32)[None, None, :]
    b = np.array(bottom, np.float32)[None, None, :]
    arr = a + (b - a) * t
    arr = np.broadcast_to(arr, (h, w, 4))
    return Image.fromarray(arr.round().astype(np.uint8), "RGBA")


def radial(size, center, radius, inner, outer):
    w, h = size
    yy, xx = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.sqrt((xx - center[0]) ** 2 + (yy - center[1]) ** 2) / radius
    t = np.clip(d, 0, 1)[:, :, None]
    a = np.array(inner, np.float32)
    b = np.array(outer, np.float32)
    return Image.fromarray((a + (b - a) * t).round().astype(np.uint8), "RGBA")


def paint(canvas, fill, mask):
    """Composites fill (colour tuple or RGBA image) through mask onto canvas (in place)."""
    if isinstance(fill, tuple):
        fill = solid(canvas.size, fill)
    layer = fill.copy()
    a = np.asarray(layer.getchannel("A"), np.float32) * np.asarray(mask, np.float32) / 255
    layer.putalpha(Image.fromarray(a.round().astype(np.uint8), "L"))
    canvas.alpha_composite(layer)
    return canvas


def soft_shadow(canvas, mask, offset=(0, 6), blur=6, color=(40, 24, 70, 90)):
    m = shift(mask, *offset).filter(ImageFilter.GaussianBlur(blur))
    return paint(canvas, color, m)


# ---------------------------------------------------------------- emoji and text

@lru_cache(maxsize=None)
def _font(path, size):
    return ImageFont.truetype(path, size)


def emoji(ch: str, size: int) -> Image.Image:
    """The Noto Color Emoji picture of ch, scaled to fit a size x size square."""
    f = _font(EMOJI_FONT, 109)  # the font's one bitmap strike
    bbox = f.getbbox(ch)
    im = Image.new("RGBA", (bbox[2] + 8, bbox[3] + 8), (0, 0, 0, 0))
    ImageDraw.Draw(im).text((4, 4), ch, font=f, embedded_color=True)
    im = im.crop(im.getbbox())
    s = size / max(im.size)
    return im.resize((max(1, round(im.width * s)), max(1, round(im.height * s))), Image.LANCZOS)


def text_mask(size, text, px, center, font=QUICKSAND_BOLD):
    """Text as an anti-aliased mask, centred on center."""
    f = _font(font, px * SS)
    im = _ss_canvas(size)
    d = ImageDraw.Draw(im)
    d.text((center[0] * SS, center[1] * SS), text, font=f, fill=255, anchor="mm")
    return _down(im, size)


# ---------------------------------------------------------------- output

def save_png(img: Image.Image, path: str):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)


def save_slice(path_png: str, left: int = 0, right: int = 0, top: int = 0, bottom: int = 0,
               pixels_per_unit: int = 1):
    """The sidecar the engine's sprite loader reads: nine-slice borders in the picture's
    pixels, and pixelsPerUnit 2 for art drawn at double resolution."""
    base = path_png[:-4]
    data = {"left": left, "right": right, "top": top, "bottom": bottom}
    if pixels_per_unit != 1:
        data = {"pixelsPerUnit": pixels_per_unit}
    with open(base + ".slice.json", "w") as f:
        json.dump(data, f)
        f.write("\n")
