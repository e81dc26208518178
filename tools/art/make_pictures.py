#!/usr/bin/python3
"""Writes every picture under assets/Resources/Image: tile faces and covered looks for the
seven skins, backgrounds, the UI kit (with nine-slice sidecars), icons, reward icons, the
lucky wheel, flags and skin previews. Run through tools/art/build.sh."""

from __future__ import annotations

import json
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import (Image, ImageFilter, dilate, draw_mask, ellipse_mask, emoji, erode, hexc, mix,
                    paint, polygon_mask, radial, rrect_mask, save_png, save_slice, scale_alpha,
                    shift, soft_shadow, subtract, text_mask, union, vgrad, intersect)
import icons
import palette as P

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Resources", "Image")


def out(*parts):
    return os.path.join(OUT, *parts) + ".png"


# ------------------------------------------------------------------ tiles

TILE_W, TILE_H = 176, 192  # twice the 88 x 96 tile view


def tile_masks():
    face = rrect_mask((TILE_W, TILE_H), (8, 4, 168, 172), 28)
    body = rrect_mask((TILE_W, TILE_H), (8, 12, 168, 186), 28)
    return face, body


def tile_base(skin):
    face, body = tile_masks()
    both = union(face, body)
    depth, rim = hexc(skin["depth"]), hexc(skin["rim"])
    c = Image.new("RGBA", (TILE_W, TILE_H), (0, 0, 0, 0))
    soft_shadow(c, both, offset=(0, 5), blur=4, color=(40, 24, 70, 80))
    paint(c, rim, dilate(both, 2))
    paint(c, vgrad((TILE_W, TILE_H), mix(depth, P.WHITE, 0.18), depth, 150, 186), body)
    paint(c, vgrad((TILE_W, TILE_H), hexc(skin["face"][0]), hexc(skin["face"][1]), 4, 172), face)
    paint(c, (255, 255, 255, 200), subtract(face, shift(face, 0, 4)))
    paint(c, (0, 0, 0, 18), subtract(face, shift(face, 0, -5)))
    return c


def tile(skin, ch):
    c = tile_base(skin)
    e = emoji(ch, 118)
    x, y = (TILE_W - e.width) // 2, 88 - e.height // 2
    sh = Image.new("RGBA", c.size, (0, 0, 0, 0))
    sh.paste(e, (x, y + 4))
    paint(c, (60, 30, 20, 255), scale_alpha(sh.getchannel("A").filter(ImageFilter.GaussianBlur(3)), 0.28))
    # An ink outline round every face: pale faces (lemon, star, snowflake, blossom,
    # diamond, clover) keep their edge on the cream tile, in colour and in grey.
    at = Image.new("RGBA", c.size, (0, 0, 0, 0))
    at.paste(e, (x, y))
    silhouette = at.getchannel("A").point(lambda v: 255 if v > 96 else 0)
    paint(c, (58, 38, 96, 215), dilate(silhouette, 3))
    c.alpha_composite(e, (x, y))
    return c


def cube_back():
    """The covered look: the tile's silhouette in translucent ink, laid over the face."""
    face, body = tile_masks()
    c = Image.new("RGBA", (TILE_W, TILE_H), (0, 0, 0, 0))
    paint(c, (52, 36, 92, 135), dilate(union(face, body), 2))
    return c


# ------------------------------------------------------------------ backgrounds

def background(skin, seed):
    w, h = 720, 1280
    top, bottom, tint = (hexc(v) for v in skin["bg"])
    c = vgrad((w, h), top, bottom)
    # Large soft bubbles, placed by a fixed pseudo-random walk so they never land the same
    # way twice across skins but always the same way for one skin.
    state = seed * 7919 + 17
    for i in range(14):
        state = (state * 1103515245 + 12345) % 2**31
        x = state % w
        state = (state * 1103515245 + 12345) % 2**31
        y = state % h
        state = (state * 1103515245 + 12345) % 2**31
        r = 40 + state % 150
        m = ellipse_mask((w, h), (x - r, y - r, x + r, y + r)).filter(ImageFilter.GaussianBlur(6))
        paint(c, tint[:3] + (26 + (i % 3) * 10,), m)
    # A faint diagonal lattice of rounded diamonds: texture without noise.
    lat = Image.new("L", (w, h), 0)
    step = 90
    for row in range(-1, h // step + 2):
        for col in range(-1, w // step + 2):
            cx = col * step + (step // 2 if row % 2 else 0)
            cy = row * step
            lat.paste(255, (cx - 5, cy - 5, cx + 5, cy + 5))
    lat = dilate(erode(lat, 0), 0).rotate(45, resample=Image.BICUBIC, center=(w / 2, h / 2))
    paint(c, tint[:3] + (34,), lat)
    # Soft light at the top, a gentle vignette at the bottom.
    paint(c, (255, 255, 255, 70), vgrad((w, h), (255, 255, 255, 255), (255, 255, 255, 0), 0, 260).getchannel("A"))
    paint(c, (40, 24, 70, 50), vgrad((w, h), (0, 0, 0, 0), (0, 0, 0, 255), 1000, 1280).getchannel("A"))
    return c.convert("RGB")


# ------------------------------------------------------------------ UI kit

def panel():
    s = (160, 160)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    outer = rrect_mask(s, (10, 8, 150, 148), 40)
    soft_shadow(c, outer, offset=(0, 6), blur=5, color=(40, 24, 70, 90))
    paint(c, P.INK, outer)
    body = rrect_mask(s, (15, 13, 145, 143), 35)
    paint(c, vgrad(s, P.CREAM, P.CREAM_DEEP, 13, 143), body)
    inner = rrect_mask(s, (23, 21, 137, 135), 28)
    paint(c, (255, 255, 255, 160), subtract(inner, shift(inner, 0, 3)))
    return c, (56, 56, 56, 56)


def ribbon(top_c, deep_c):
    s = (200, 88)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    outer = rrect_mask(s, (6, 6, 194, 80), 30)
    soft_shadow(c, outer, offset=(0, 4), blur=3)
    paint(c, P.INK, outer)
    body = rrect_mask(s, (10, 10, 190, 76), 26)
    paint(c, vgrad(s, mix(top_c, P.WHITE, 0.25), deep_c, 10, 76), body)
    paint(c, (255, 255, 255, 120), subtract(body, shift(body, 0, 4)))
    return c, (40, 40, 36, 36)


def button(top_c, deep_c):
    """A chunky button: face over a darker slab, ink rim, soft shadow."""
    s = (180, 100)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    face = rrect_mask(s, (8, 6, 172, 82), 34)
    slab = rrect_mask(s, (8, 14, 172, 92), 34)
    both = union(face, slab)
    soft_shadow(c, both, offset=(0, 4), blur=3)
    paint(c, P.INK, dilate(both, 3))
    paint(c, deep_c, slab)
    paint(c, vgrad(s, mix(top_c, P.WHITE, 0.3), top_c, 6, 82), face)
    gloss = rrect_mask(s, (20, 12, 160, 40), 14)
    paint(c, (255, 255, 255, 90), gloss)
    return c, (46, 46, 40, 52)


def round_button(top_c, deep_c):
    s = (120, 124)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    face = ellipse_mask(s, (8, 6, 112, 110))
    slab = ellipse_mask(s, (8, 14, 112, 118))
    both = union(face, slab)
    soft_shadow(c, both, offset=(0, 4), blur=3)
    paint(c, P.INK, dilate(both, 3))
    paint(c, deep_c, slab)
    paint(c, radial(s, (60, 40), 70, mix(top_c, P.WHITE, 0.35), top_c), face)
    gloss = ellipse_mask(s, (28, 14, 92, 46))
    paint(c, (255, 255, 255, 80), gloss)
    return c


def badge():
    s = (48, 48)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = ellipse_mask(s, (3, 3, 45, 45))
    soft_shadow(c, m, offset=(0, 2), blur=2)
    paint(c, P.WHITE, m)
    inner = ellipse_mask(s, (7, 7, 41, 41))
    paint(c, vgrad(s, mix(P.RED, P.WHITE, 0.2), P.RED_DEEP, 7, 41), inner)
    return c, (22, 22, 22, 22)


def dot():
    s = (28, 28)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = ellipse_mask(s, (2, 2, 26, 26))
    paint(c, P.WHITE, m)
    paint(c, vgrad(s, mix(P.RED, P.WHITE, 0.2), P.RED_DEEP), ellipse_mask(s, (5, 5, 23, 23)))
    return c


def rect_fill(size, radius, fill, pad=0):
    c = Image.new("RGBA", size, (0, 0, 0, 0))
    paint(c, fill, rrect_mask(size, (pad, pad, size[0] - pad, size[1] - pad), radius))
    return c


def bar_bg():
    s = (72, 40)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (2, 2, 70, 38), 18)
    paint(c, P.INK, m)
    inner = rrect_mask(s, (5, 5, 67, 35), 15)
    paint(c, hexc("6B5A92"), inner)
    paint(c, (0, 0, 0, 60), subtract(inner, shift(inner, 0, 4)))
    return c, (20, 20, 18, 18)


def bar_fill(top_c, deep_c):
    s = (72, 40)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (5, 5, 67, 35), 15)
    paint(c, vgrad(s, mix(top_c, P.WHITE, 0.35), deep_c, 5, 35), m)
    gloss = rrect_mask(s, (12, 9, 60, 17), 4)
    paint(c, (255, 255, 255, 110), gloss)
    return c, (20, 20, 18, 18)


def toggle(on):
    s = (120, 64)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (3, 3, 117, 61), 29)
    paint(c, P.INK, m)
    inner = rrect_mask(s, (7, 7, 113, 57), 25)
    col = P.GREEN if on else P.GREY
    paint(c, vgrad(s, mix(col, P.WHITE, 0.2), col, 7, 57), inner)
    paint(c, (0, 0, 0, 40), subtract(inner, shift(inner, 0, 4)))
    kx = 62 if on else 10
    knob = ellipse_mask(s, (kx, 10, kx + 48, 54))
    soft_shadow(c, knob, offset=(0, 2), blur=2)
    paint(c, vgrad(s, P.WHITE, hexc("E6E0F5"), 10, 54), knob)
    return c


def knob():
    s = (56, 56)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = ellipse_mask(s, (4, 3, 52, 51))
    soft_shadow(c, m, offset=(0, 2), blur=2)
    paint(c, P.INK, m)
    paint(c, vgrad(s, P.WHITE, hexc("E6E0F5")), ellipse_mask(s, (7, 6, 49, 48)))
    return c


def slot():
    """A tray slot marker, the size of a tile view, sunk into the tray."""
    s = (88, 96)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (4, 6, 84, 92), 16)
    paint(c, (40, 24, 70, 70), m)
    paint(c, (0, 0, 0, 50), subtract(m, shift(m, 0, 5)))
    paint(c, (255, 255, 255, 60), subtract(m, shift(m, 0, -2)))
    return c


def tray():
    s = (160, 150)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    outer = rrect_mask(s, (6, 6, 154, 140), 36)
    soft_shadow(c, outer, offset=(0, 5), blur=4)
    paint(c, P.INK, outer)
    body = rrect_mask(s, (10, 10, 150, 136), 32)
    paint(c, vgrad(s, hexc("9C7BF0"), hexc("6A4CC9"), 10, 136), body)
    paint(c, (255, 255, 255, 90), subtract(body, shift(body, 0, 4)))
    return c, (48, 48, 48, 48)


def pill():
    """The frame of a balance counter: translucent ink pill."""
    s = (120, 60)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (2, 2, 118, 58), 28)
    paint(c, (40, 24, 70, 150), m)
    paint(c, (255, 255, 255, 70), subtract(m, erode(m, 2)))
    return c, (30, 30, 28, 28)


def input_field():
    s = (96, 72)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (2, 2, 94, 70), 18)
    paint(c, P.INK_SOFT, m)
    inner = rrect_mask(s, (5, 5, 91, 67), 15)
    paint(c, P.WHITE, inner)
    paint(c, (40, 24, 70, 40), subtract(inner, shift(inner, 0, 4)))
    return c, (24, 24, 24, 24)


def toast():
    s = (120, 76)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (4, 4, 116, 72), 30)
    soft_shadow(c, m, offset=(0, 3), blur=3)
    paint(c, (40, 24, 70, 225), m)
    return c, (34, 34, 34, 34)


def lock_mask():
    s = (96, 96)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    paint(c, (40, 24, 70, 150), rrect_mask(s, (0, 0, 96, 96), 24))
    return c, (32, 32, 32, 32)


def card():
    """A list entry (task, skin, good): white rounded card with a soft edge."""
    s = (120, 120)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (6, 4, 114, 112), 26)
    soft_shadow(c, m, offset=(0, 4), blur=3, color=(40, 24, 70, 60))
    paint(c, hexc("E8DDF7"), m)
    inner = rrect_mask(s, (6, 4, 114, 108), 26)
    paint(c, vgrad(s, P.WHITE, hexc("FBF7FF"), 4, 108), inner)
    return c, (40, 40, 40, 44)


def next_mark():
    """A small orange arrow flag: 'unlocks next'."""
    s = (72, 72)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = polygon_mask(s, [(8, 14), (52, 14), (66, 36), (52, 58), (8, 58)])
    m = dilate(m, 3)
    paint(c, P.INK, dilate(m, 3))
    paint(c, vgrad(s, mix(P.ORANGE, P.WHITE, 0.3), P.ORANGE_DEEP), m)
    tri = polygon_mask(s, [(24, 26), (40, 36), (24, 46)])
    paint(c, P.WHITE, dilate(tri, 2))
    return c


def rays():
    """A burst of soft rays behind a reward, drawn to turn: every ray fades out well inside the
    picture's circle (no corner or edge cuts a ray when it is rotated), the ray edges are soft
    and the rays fade in away from the centre, where twelve sharp points would shimmer."""
    n = 512
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    dx, dy = xx + 0.5 - n / 2, yy + 0.5 - n / 2
    d = np.sqrt(dx * dx + dy * dy) / (n / 2)
    theta = np.arctan2(dy, dx)
    # 12 rays of about half the turn, each edge about three degrees wide.
    wave = np.cos(12 * theta)
    ray = np.clip((wave + 0.05) / 0.3, 0, 1)
    ray = ray * ray * (3 - 2 * ray)
    outer = np.clip((0.92 - d) / 0.62, 0, 1)
    outer = outer * outer * (3 - 2 * outer)
    inner = np.clip(d / 0.16, 0, 1)
    glow = np.clip(1 - d / 0.3, 0, 1) ** 2 * 0.8
    alpha = np.clip(ray * outer * inner * 0.8 + glow, 0, 1) * 210
    c = np.zeros((n, n, 4), np.uint8)
    c[..., 0], c[..., 1], c[..., 2] = 255, 236, 150
    c[..., 3] = alpha.round().astype(np.uint8)
    return Image.fromarray(c, "RGBA")


def glow():
    s = (256, 256)
    c = radial(s, (128, 128), 128, (255, 244, 190, 230), (255, 244, 190, 0))
    return c


def white():
    return Image.new("RGBA", (8, 8), (255, 255, 255, 255))


def circle_white():
    s = (64, 64)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    paint(c, P.WHITE, ellipse_mask(s, (0, 0, 64, 64)))
    return c


def star_empty():
    s = 96
    parts = icons.star(s, fill=vgrad((s, s), hexc("B9B2CC"), hexc("8F87A6")))
    return icons.sticker(s, parts[:1])


def guide_ring():
    """A ring that circles the guide's target."""
    s = (120, 120)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    ring = subtract(ellipse_mask(s, (6, 6, 114, 114)), ellipse_mask(s, (18, 18, 102, 102)))
    paint(c, P.INK, dilate(ring, 3))
    paint(c, P.YELLOW, ring)
    return c


def logo():
    """The title: the game's name in chunky letters over three fanned tiles."""
    s = (600, 260)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    for i, (face, rot, x) in enumerate([(0, 14, 150), (6, 0, 256), (16, -14, 362)]):
        t = tile(P.SKINS[0], P.face_char(face)).resize((88, 96), Image.LANCZOS).rotate(rot, resample=Image.BICUBIC, expand=True)
        c.alpha_composite(t, (x - (t.width - 88) // 2, 10 + (10 if i != 1 else 0)))
    txt = text_mask(s, "Morvanta", 112, (300, 170))
    ring = dilate(txt, 9)
    soft_shadow(c, ring, offset=(0, 6), blur=5)
    paint(c, P.INK, ring)
    paint(c, P.WHITE, dilate(txt, 4))
    paint(c, vgrad(s, mix(P.YELLOW, P.WHITE, 0.4), P.ORANGE, 120, 220), txt)
    paint(c, (255, 255, 255, 150), subtract(txt, shift(txt, 0, 5)))
    return c


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)  # the window's and the launcher's


def app_icon(size=512):
    """The window and launcher icon: one tile on the sky, drawn for its size. At title-bar
    sizes (32 px and less) the tile fills more of the square and the sky's corners are
    tighter, so the face still reads at 16 px."""
    s = (size, size)
    small = size <= 32
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (0, 0, size, size), size * (0.16 if small else 0.22))
    top, bottom, _ = (hexc(v) for v in P.SKINS[0]["bg"])
    paint(c, vgrad(s, top, bottom), m)
    w = round(size * (0.86 if small else 0.6875))
    h = round(w * TILE_H / TILE_W)
    t = tile(P.SKINS[0], P.face_char(0)).resize((w, h), Image.LANCZOS)
    c.alpha_composite(t, ((size - w) // 2, (size - h) // 2 - (0 if small else round(size / 64))))
    return c


def guide_hand():
    """The beginner's guide pointer: a pointing hand with an ink outline."""
    s = 128
    e = emoji("\U0001F446", 104)
    c = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    layer = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    layer.alpha_composite(e, ((s - e.width) // 2, (s - e.height) // 2))
    m = layer.getchannel("A")
    soft_shadow(c, dilate(m, 4), offset=(0, 4), blur=3)
    paint(c, P.WHITE, dilate(m, 4))
    c.alpha_composite(layer)
    return c


# ------------------------------------------------------------------ the lucky wheel

# Prize of each 45-degree range of the spin angle (the wheel turns clockwise by the angle, so
# the range k sits counter-clockwise from the pointer at the top: from 45k to 45k + 45 degrees).
WHEEL = [
    ("Coin", "10-50"), ("Return", "x1-3"), ("Coin", "50-100"), ("Refresh", "x1-3"),
    ("Coin", "100-150"), ("Prompt", "x1-3"), ("Coin", "150-200"), ("Refresh", "x3-5"),
]
WHEEL_COLOURS = [P.YELLOW, P.ORANGE, mix(P.YELLOW, P.WHITE, 0.45), P.BLUE,
                 P.YELLOW, P.PURPLE, mix(P.YELLOW, P.WHITE, 0.45), P.PINK]
ICON_OF = {"Coin": "coin", "Return": "return", "Refresh": "refresh", "Prompt": "prompt"}


def wheel_face():
    n = 600
    s = (n, n)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    cx = cy = n / 2
    R = 296
    paint(c, P.INK, ellipse_mask(s, (cx - R, cy - R, cx + R, cy + R)))
    r = R - 8
    for k, (kind, label) in enumerate(WHEEL):
        # PIL angles run clockwise from 3 o'clock; the sector spans counter-clockwise from
        # the top by 45k .. 45k + 45 degrees.
        a0 = -90 - 45 * (k + 1)
        a1 = -90 - 45 * k
        m = draw_mask(s, lambda d, kk, a0=a0, a1=a1: d.pieslice(((cx - r) * kk, (cy - r) * kk, (cx + r) * kk, (cy + r) * kk), a0, a1, fill=255))
        col = WHEEL_COLOURS[k]
        paint(c, radial(s, (cx, cy), r, mix(col, P.WHITE, 0.35), col), m)
        mid = math.radians(-90 - 45 * k - 22.5)
        # Icon and label, upright along the sector's axis.
        sector = Image.new("RGBA", s, (0, 0, 0, 0))
        ic = icons.icon(ICON_OF[kind], 96)
        sector.alpha_composite(ic, (int(cx - 48), int(cy - 168 - 48)))
        txt = text_mask(s, label, 34, (cx, cy - r + 34))
        paint(sector, P.WHITE, dilate(txt, 4))
        paint(sector, P.INK, txt)
        rot = -(math.degrees(mid) + 90)  # PIL rotates counter-clockwise for positive angles
        sector = sector.rotate(rot, resample=Image.BICUBIC, center=(cx, cy))
        c.alpha_composite(sector)
    # Dividers and rim.
    lines = draw_mask(s, lambda d, kk: [d.line((cx * kk, cy * kk, (cx + r * math.cos(math.radians(-90 - 45 * i))) * kk,
                                                (cy + r * math.sin(math.radians(-90 - 45 * i))) * kk), fill=255, width=int(6 * kk)) for i in range(8)])
    paint(c, P.WHITE, lines)
    ring = subtract(ellipse_mask(s, (cx - R, cy - R, cx + R, cy + R)), ellipse_mask(s, (cx - r, cy - r, cx + r, cy + r)))
    paint(c, P.INK, ring)
    return c


def wheel_frame():
    """The fixed rim around the wheel, with bulbs; drawn over the rotating face."""
    n = 680
    s = (n, n)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    cx = cy = n / 2
    outer = ellipse_mask(s, (cx - 336, cy - 336, cx + 336, cy + 336))
    hole = ellipse_mask(s, (cx - 298, cy - 298, cx + 298, cy + 298))
    ring = subtract(outer, hole)
    soft_shadow(c, outer, offset=(0, 8), blur=8)
    c2 = Image.new("RGBA", s, (0, 0, 0, 0))
    paint(c2, P.INK, ring)
    paint(c2, vgrad(s, mix(P.PURPLE, P.WHITE, 0.2), P.PURPLE_DEEP), subtract(ellipse_mask(s, (cx - 330, cy - 330, cx + 330, cy + 330)), ellipse_mask(s, (cx - 304, cy - 304, cx + 304, cy + 304))))
    for i in range(16):
        a = math.radians(i * 22.5)
        bx, by = cx + 317 * math.cos(a), cy + 317 * math.sin(a)
        b = ellipse_mask(s, (bx - 9, by - 9, bx + 9, by + 9))
        paint(c2, P.YELLOW if i % 2 == 0 else P.WHITE, b)
    # Cut the shadow out of the hole so the face shows through clean.
    c = Image.fromarray(__import__("numpy").asarray(c)).copy()
    c.putalpha(subtract(c.getchannel("A"), hole))
    c.alpha_composite(c2)
    return c


def wheel_pointer():
    s = (96, 120)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = union(polygon_mask(s, [(18, 30), (78, 30), (48, 112)]), ellipse_mask(s, (14, 4, 82, 72)))
    soft_shadow(c, m, offset=(0, 4), blur=3)
    paint(c, P.INK, dilate(m, 4))
    paint(c, vgrad(s, mix(P.RED, P.WHITE, 0.25), P.RED_DEEP), m)
    paint(c, P.WHITE, ellipse_mask(s, (36, 26, 60, 50)))
    return c


def wheel_hub():
    s = (180, 184)
    return round_button(P.RED, P.RED_DEEP).resize(s, Image.LANCZOS)


# ---------------------------------------------------------------- frame animations

def sparkle_frame(k, count):
    """One frame of a coin's twinkle: a four-pointed star that swells, turns a little and
    fades, with a soft halo; frame 0 and the last are nearly empty so the loop rests."""
    n = 96
    s = (n, n)
    t = k / (count - 1)
    grow = math.sin(math.pi * t)  # 0 -> 1 -> 0
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    if grow < 0.05:
        return c
    cx = cy = n / 2
    halo = radial(s, (cx, cy), 14 + 30 * grow, (255, 246, 200, int(170 * grow)), (255, 246, 200, 0))
    c.alpha_composite(halo)
    turn = math.radians(20 * t)
    long_r, short_r = 6 + 38 * grow, 3 + 5 * grow
    points = []
    for i in range(8):
        a = turn + i * math.pi / 4 - math.pi / 2
        r = long_r if i % 2 == 0 else short_r
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    star = polygon_mask(s, points)
    paint(c, mix(P.YELLOW, P.WHITE, 0.55), star)
    paint(c, P.WHITE, erode(star, 2))
    return c


def wheel_lights(k):
    """The rim's 16 bulbs lit in turn: frame k lights the bulbs of its parity with a glow,
    the others dimmed; laid over Turntable/frame, same size and centre."""
    n = 680
    s = (n, n)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    cx = cy = n / 2
    for i in range(16):
        a = math.radians(i * 22.5)
        bx, by = cx + 317 * math.cos(a), cy + 317 * math.sin(a)
        if i % 2 == k % 2:
            c.alpha_composite(radial(s, (bx, by), 24, (255, 240, 160, 220), (255, 240, 160, 0)))
            paint(c, mix(P.YELLOW, P.WHITE, 0.5), ellipse_mask(s, (bx - 10, by - 10, bx + 10, by + 10)))
            paint(c, P.WHITE, ellipse_mask(s, (bx - 5, by - 6, bx + 3, by + 2)))
        else:
            paint(c, (120, 80, 40, 110), ellipse_mask(s, (bx - 9, by - 9, bx + 9, by + 9)))
    return c


SPARKLE_FRAMES = 8
LIGHT_FRAMES = 2


# ------------------------------------------------------------------ space ship

def space_ship():
    """The bonus ship that crosses the home screen and the board: a saucer with a glass dome,
    a row of lights and a glowing beam ring underneath; its cargo icon is laid over the dome."""
    s = (240, 160)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    dome = ellipse_mask(s, (62, 14, 178, 112))
    dome = intersect(dome, rrect_mask(s, (0, 0, 240, 86), 0))
    hull = ellipse_mask(s, (10, 62, 230, 122))
    keel = ellipse_mask(s, (64, 96, 176, 136))
    body = union(dome, hull, keel)
    soft_shadow(c, body, offset=(0, 5), blur=4)
    paint(c, P.INK, dilate(body, 4))
    paint(c, vgrad(s, P.PURPLE_DEEP, mix(P.PURPLE_DEEP, P.INK, 0.4), 96, 136), keel)
    paint(c, vgrad(s, mix(P.PURPLE, P.WHITE, 0.35), P.PURPLE_DEEP, 62, 122), hull)
    rim = subtract(ellipse_mask(s, (10, 62, 230, 104)), ellipse_mask(s, (10, 70, 230, 112)))
    paint(c, (255, 255, 255, 90), rim)
    paint(c, radial(s, (104, 36), 70, (230, 250, 255, 235), (120, 200, 240, 215)), dome)
    paint(c, (255, 255, 255, 150), ellipse_mask(s, (84, 26, 112, 44)))
    for i, x in enumerate((38, 74, 120, 166, 202)):
        y = 94 if i in (0, 4) else 100
        light = ellipse_mask(s, (x - 9, y - 9, x + 9, y + 9))
        paint(c, P.INK, dilate(light, 2))
        paint(c, radial(s, (x - 2, y - 3), 10, mix(P.YELLOW, P.WHITE, 0.5), P.YELLOW_DEEP), light)
    beam = subtract(ellipse_mask(s, (88, 126, 152, 150)), ellipse_mask(s, (98, 130, 142, 146)))
    paint(c, (255, 236, 150, 200), beam)
    return c


# ------------------------------------------------------------------ flags

# ISO 3166-1 alpha-2 codes (upper case) of the countries the cash-out list may name.
FLAGS = ["US", "GB", "CA", "AU", "NZ", "IE", "DE", "FR", "IT", "ES", "PT", "NL", "BE", "AT", "CH",
         "SE", "NO", "DK", "FI", "PL", "CZ", "RU", "UA", "TR", "BR", "MX", "AR", "CO", "CL", "PE",
         "JP", "KR", "CN", "TW", "HK", "SG", "MY", "TH", "VN", "PH", "ID", "IN", "PK", "SA", "AE",
         "EG", "ZA", "NG", "IL"]


def flag(code):
    ch = "".join(chr(0x1F1E6 + ord(x) - ord("A")) for x in code)
    return emoji(ch, 96)


# ------------------------------------------------------------------ skin previews

def skin_item(k):
    """The shop entry of skin k: three tiles of that skin on its colours."""
    sk = P.SKINS[k]
    s = (200, 200)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (6, 6, 194, 194), 36)
    top, bottom, tint = (hexc(v) for v in sk["bg"])
    paint(c, vgrad(s, top, bottom, 6, 194), m)
    paint(c, (255, 255, 255, 80), subtract(m, shift(m, 0, 4)))
    faces = [(0, 6), (6, 16), (16, 12)][k % 3]
    picks = [P.face_char(faces[0]), P.face_char(faces[1]), P.face_char((k * 7 + 3) % 30)]
    for i, (ch, (x, y, rot)) in enumerate(zip(picks, [(18, 52, 10), (102, 52, -10), (58, 30, 0)])):
        t = tile(sk, ch).resize((88, 96), Image.LANCZOS).rotate(rot, resample=Image.BICUBIC, expand=True)
        c.alpha_composite(t, (x - (t.width - 88) // 2, y - (t.height - 96) // 2 + (14 if i < 2 else 0)))
    return c


def tryout(k):
    """The try-out picture: five tiles of the skin fanned over its background; k = -1 shows
    one tile of each skin (nothing left to try)."""
    s = (480, 320)
    c = Image.new("RGBA", s, (0, 0, 0, 0))
    m = rrect_mask(s, (6, 6, 474, 314), 44)
    base = P.SKINS[k] if k >= 0 else P.SKINS[0]
    top, bottom, tint = (hexc(v) for v in base["bg"])
    if k < 0:
        top, bottom = P.PURPLE, P.BLUE
    soft_shadow(c, m, offset=(0, 5), blur=4)
    paint(c, vgrad(s, top, bottom, 6, 314), m)
    paint(c, glow().resize((420, 300), Image.LANCZOS).crop((0, 0, 420, 300)).resize((468, 308)), m.crop((6, 6, 474, 314)).resize((468, 308))) if False else None
    g = Image.new("RGBA", s, (0, 0, 0, 0))
    g.alpha_composite(glow().resize((380, 300), Image.LANCZOS), (50, 10))
    c.alpha_composite(Image.composite(g, Image.new("RGBA", s, (0, 0, 0, 0)), m))
    for i in range(5):
        sk = P.SKINS[k] if k >= 0 else P.SKINS[(i + 1) % 7]
        ch = P.face_char([0, 6, 16, 21, 26][i] if k >= 0 else [24, 6, 20, 8, 1][i])
        rot = (2 - i) * 12
        t = tile(sk, ch).resize((132, 144), Image.LANCZOS).rotate(rot, resample=Image.BICUBIC, expand=True)
        x = 240 + (i - 2) * 78 - t.width // 2
        y = 160 - t.height // 2 + abs(i - 2) * 14
        c.alpha_composite(t, (x, y))
    return c


# ------------------------------------------------------------------ everything

def main():
    slices = {}

    def put(img, *parts, slice_=None, double=False):
        p = out(*parts)
        save_png(img, p)
        if slice_:
            save_slice(p, *slice_)
            slices["/".join(parts)] = slice_
        elif double:
            save_slice(p, pixels_per_unit=2)

    # Tiles and backgrounds of every skin; the board and home screen draw skin 0.
    back = cube_back()
    for n, sk in enumerate(P.SKINS):
        for i in range(30):
            put(tile(sk, P.face_char(i)), "Skins", str(n), f"cube_{i + 1}", double=True)
        put(tile_base(sk), "Skins", str(n), "cube_blank", double=True)
        put(back, "Skins", str(n), "cube_back", double=True)
        put(background(sk, n), "Skins", str(n), "bg")

    # UI kit.
    put(*panel()[:1], "UI", "panel", slice_=panel()[1])
    for name, (tc, dc) in {"green": (P.GREEN, P.GREEN_DEEP), "orange": (P.ORANGE, P.ORANGE_DEEP),
                           "blue": (P.BLUE, P.BLUE_DEEP), "purple": (P.PURPLE, P.PURPLE_DEEP),
                           "red": (P.RED, P.RED_DEEP), "grey": (P.GREY, P.GREY_DEEP)}.items():
        img, sl = button(tc, dc)
        put(img, "UI", f"btn_{name}", slice_=sl)
        put(round_button(tc, dc), "UI", f"btn_round_{name}")
    img, sl = ribbon(P.PURPLE, P.PURPLE_DEEP)
    put(img, "UI", "ribbon", slice_=sl)
    img, sl = badge()
    put(img, "UI", "badge", slice_=sl)
    put(dot(), "UI", "dot")
    img, sl = bar_bg()
    put(img, "UI", "bar_bg", slice_=sl)
    for name, (tc, dc) in {"green": (P.GREEN, P.GREEN_DEEP), "yellow": (P.YELLOW, P.YELLOW_DEEP),
                           "blue": (P.BLUE, P.BLUE_DEEP)}.items():
        img, sl = bar_fill(tc, dc)
        put(img, "UI", f"bar_fill_{name}", slice_=sl)
    put(toggle(True), "UI", "toggle_on")
    put(toggle(False), "UI", "toggle_off")
    put(knob(), "UI", "knob")
    put(slot(), "UI", "slot")
    img, sl = tray()
    put(img, "UI", "tray", slice_=sl)
    img, sl = pill()
    put(img, "UI", "pill", slice_=sl)
    img, sl = input_field()
    put(img, "UI", "input", slice_=sl)
    img, sl = toast()
    put(img, "UI", "toast", slice_=sl)
    img, sl = lock_mask()
    put(img, "UI", "lock_mask", slice_=sl)
    img, sl = card()
    put(img, "UI", "card", slice_=sl)
    put(icons.icon("star", 96), "UI", "star")
    put(star_empty(), "UI", "star_empty")
    put(icons.icon("lock", 80), "UI", "lock")
    put(icons.icon("check", 64), "UI", "check")
    put(next_mark(), "UI", "next")
    put(rays(), "UI", "rays")
    put(glow(), "UI", "glow")
    put(white(), "UI", "white")
    put(circle_white(), "UI", "circle")
    put(guide_ring(), "UI", "guide_ring")
    put(guide_hand(), "UI", "guide_hand")
    put(logo(), "UI", "logo")
    put(app_icon(), "UI", "app_icon")
    for n in ICON_SIZES:
        put(app_icon(n), "UI", f"app_icon_{n}")

    # Icons (96 px, for buttons of about 64 to 100 reference pixels) and tile marks.
    for name in icons.GLYPHS:
        put(icons.icon(name, 96), "Icon", name)
    put(icons.icon("coin", 40), "UI", "mark_coin")
    put(icons.icon("cash", 40), "UI", "mark_cash")

    # Reward icons, shown at their own size in the fly animation and the prize pop-ups.
    for name, glyph in {"Coin": "coin", "Paypal": "cash", "Refresh": "refresh", "Prompt": "prompt", "Return": "return"}.items():
        put(icons.icon(glyph, 140), "RewardIcon", name)
    # The no-ads offer's own picture: the 96 px icon would be blurred at the pop-up's 200.
    put(icons.icon("noads", 200), "UI", "noads_large")
    # The coin that flies to the balance.
    put(icons.icon("coin", 72), "UIMain", "coin")
    put(icons.icon("cash", 72), "UIMain", "cash")

    # The lucky wheel.
    put(wheel_face(), "Turntable", "wheel")
    put(wheel_frame(), "Turntable", "frame")
    put(wheel_pointer(), "Turntable", "pointer")
    put(wheel_hub(), "Turntable", "hub")
    meta = {"pointer": "top", "turn": "clockwise by the spin angle",
            "sectors": [{"from": 45 * k, "to": 45 * k + 44, "prize": kind, "label": label}
                        for k, (kind, label) in enumerate(WHEEL)]}
    with open(os.path.join(OUT, "Turntable", "wheel.sectors.json"), "w") as f:
        json.dump(meta, f, indent=1)
        f.write("\n")

    # Frame animations: a coin's twinkle and the wheel's light ring.
    for k in range(SPARKLE_FRAMES):
        put(sparkle_frame(k, SPARKLE_FRAMES), "Effects", f"coin_sparkle_{k}")
    for k in range(LIGHT_FRAMES):
        put(wheel_lights(k), "Turntable", f"lights_{k}")

    put(space_ship(), "SpaceShip", "ship")

    for code in FLAGS:
        put(flag(code), "NationalFlag", code)

    # Skin previews: shop entries (SkinItems/id+1) and try-out pictures (TryOutSkin/id+1,
    # with TryOutSkin/0 for 'nothing to try').
    for k in range(len(P.SKINS)):
        put(skin_item(k), "SkinItems", str(k + 1))
        put(tryout(k), "TryOutSkin", str(k + 1))
    put(tryout(-1), "TryOutSkin", "0")


if __name__ == "__main__":
    main()
