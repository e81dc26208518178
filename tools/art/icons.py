"""Sticker icons: each glyph is a list of (mask, fill) parts drawn inside a square; the
sticker adds one ink outline around all parts and a soft shadow, so every icon reads on any
background."""

from __future__ import annotations

import math

from artlib import (Image, ImageDraw, dilate, draw_mask, ellipse_mask, intersect, mix, paint,
                    polygon_mask, radial, rrect_mask, shift, soft_shadow, subtract, text_mask,
                    union, vgrad, hexc)
import palette as P


def _sq(s):
    return (s, s)


def _wash(s, c, t=0.35):
    """A top-lit vertical gradient of colour c."""
    return vgrad(_sq(s), mix(c, P.WHITE, t), c)


def sticker(s, parts, outline=0.045, shadow=True, pad=0.0):
    size = _sq(s)
    c = Image.new("RGBA", size, (0, 0, 0, 0))
    allm = union(*[m for m, _ in parts])
    ow = max(2, round(s * outline))
    ring = dilate(allm, ow)
    if shadow:
        soft_shadow(c, ring, offset=(0, max(2, s // 24)), blur=max(2, s // 32), color=(40, 24, 70, 70))
    paint(c, P.INK, ring)
    for m, fill in parts:
        paint(c, fill, m)
    return c


def _gloss(s, mask, strength=110):
    """A soft white band on the upper part of a shape."""
    top = subtract(mask, shift(mask, 0, max(2, s // 14)))
    return (top, (255, 255, 255, strength))


# ------------------------------------------------------------------ glyphs (unit = s)

def coin(s):
    size = _sq(s)
    m = ellipse_mask(size, (0.08 * s, 0.08 * s, 0.92 * s, 0.92 * s))
    inner = ellipse_mask(size, (0.2 * s, 0.2 * s, 0.8 * s, 0.8 * s))
    star = polygon_mask(size, _star_pts(s * 0.5, s * 0.52, s * 0.22, s * 0.095))
    return [
        (m, vgrad(size, mix(P.YELLOW, P.WHITE, 0.3), P.YELLOW_DEEP)),
        (inner, vgrad(size, P.YELLOW_DEEP, mix(P.YELLOW, P.WHITE, 0.2))),
        (star, vgrad(size, P.WHITE, P.YELLOW)),
        _gloss(s, m, 120),
    ]


def _star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(s, fill=None):
    size = _sq(s)
    m = draw_mask(size, lambda d, k: d.polygon([(x * k, y * k) for x, y in _star_pts(s * 0.5, s * 0.54, s * 0.46, s * 0.22)], fill=255))
    m = dilate(m, max(1, s // 40))  # rounder points
    fill = fill or vgrad(size, mix(P.YELLOW, P.WHITE, 0.35), P.YELLOW_DEEP)
    return [(m, fill), _gloss(s, m, 110)]


def cash(s):
    size = _sq(s)

    def note(d, k):
        d.rounded_rectangle((0.06 * s * k, 0.22 * s * k, 0.94 * s * k, 0.78 * s * k), radius=0.08 * s * k, fill=255)
    m = draw_mask(size, note)
    m = m.rotate(-12, resample=Image.BICUBIC, center=(s / 2, s / 2))
    inner = draw_mask(size, lambda d, k: d.rounded_rectangle((0.14 * s * k, 0.3 * s * k, 0.86 * s * k, 0.7 * s * k), radius=0.05 * s * k, fill=255))
    inner = inner.rotate(-12, resample=Image.BICUBIC, center=(s / 2, s / 2))
    disc = ellipse_mask(size, (0.33 * s, 0.28 * s, 0.67 * s, 0.72 * s))
    dollar = text_mask(size, "$", int(s * 0.36), (s * 0.5, s * 0.5))
    return [
        (m, vgrad(size, mix(P.MONEY, P.WHITE, 0.25), P.MONEY_DEEP)),
        (subtract(inner, dilate(inner, 0) if False else erode_ring(inner, s)), mix(P.MONEY_DEEP, P.MONEY, 0.5)),
        (disc, vgrad(size, mix(P.MONEY, P.WHITE, 0.6), P.MONEY)),
        (dollar, P.MONEY_DEEP),
    ]


def erode_ring(mask, s):
    from artlib import erode
    return erode(mask, max(1, s // 40))


def _arc_arrow(s, start, end, r, width, head=True, cx=0.5, cy=0.5):
    """A thick arc from start to end degrees (clockwise, 0 = right) with an arrow head at end."""
    size = _sq(s)
    box = ((cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s)
    arc = draw_mask(size, lambda d, k: d.arc(tuple(v * k for v in box), start, end, fill=255, width=int(width * s * k)))
    caps = []
    a = math.radians(start)
    rr = (r - width / 2) * s
    caps.append(ellipse_mask(size, (cx * s + rr * math.cos(a) - width * s / 2, cy * s + rr * math.sin(a) - width * s / 2,
                                    cx * s + rr * math.cos(a) + width * s / 2, cy * s + rr * math.sin(a) + width * s / 2)))
    m = union(arc, *caps)
    if head:
        a = math.radians(end)
        px, py = cx * s + rr * math.cos(a), cy * s + rr * math.sin(a)
        tx, ty = -math.sin(a), math.cos(a)  # clockwise tangent (y points down)
        nx, ny = math.cos(a), math.sin(a)
        half, length = width * s * 1.0, width * s * 1.25
        pts = [(px + nx * half, py + ny * half), (px - nx * half, py - ny * half), (px + tx * length, py + ty * length)]
        m = union(m, dilate(polygon_mask(size, pts), max(1, s // 60)))
    return m


def refresh(s):
    size = _sq(s)
    a1 = _arc_arrow(s, 195, 310, 0.36, 0.14)
    a2 = _arc_arrow(s, 15, 130, 0.36, 0.14)
    return [(union(a1, a2), vgrad(size, mix(P.BLUE, P.WHITE, 0.35), P.BLUE_DEEP))]


def restart(s):
    size = _sq(s)
    a = _arc_arrow(s, 100, 380, 0.36, 0.14)
    return [(a, vgrad(size, mix(P.GREEN, P.WHITE, 0.3), P.GREEN_DEEP))]


def return_(s):
    size = _sq(s)
    # A U-turn arrow: a thick arc on the right with a head pointing left at the top.

    def body(d, k):
        w = int(0.17 * s * k)
        d.arc((0.3 * s * k, 0.24 * s * k, 0.86 * s * k, 0.8 * s * k), 270, 90, fill=255, width=w)
        d.rounded_rectangle((0.34 * s * k, 0.8 * s * k - w, 0.6 * s * k, 0.8 * s * k), radius=w / 2, fill=255)
        d.rectangle((0.42 * s * k, 0.24 * s * k, 0.6 * s * k, 0.24 * s * k + w), fill=255)
    m = draw_mask(size, body)
    head = polygon_mask(size, [(0.1 * s, 0.325 * s), (0.46 * s, 0.08 * s), (0.46 * s, 0.57 * s)])
    m = union(m, dilate(head, max(1, s // 48)))
    return [(m, vgrad(size, mix(P.ORANGE, P.WHITE, 0.35), P.ORANGE_DEEP))]


def prompt(s):
    """A light bulb: the hint."""
    size = _sq(s)
    bulb = ellipse_mask(size, (0.22 * s, 0.1 * s, 0.78 * s, 0.66 * s))
    neck = polygon_mask(size, [(0.34 * s, 0.52 * s), (0.66 * s, 0.52 * s), (0.62 * s, 0.7 * s), (0.38 * s, 0.7 * s)])
    glass = union(bulb, neck)
    base = rrect_mask(size, (0.36 * s, 0.68 * s, 0.64 * s, 0.88 * s), 0.06 * s)
    stripe = rrect_mask(size, (0.36 * s, 0.75 * s, 0.64 * s, 0.79 * s), 0.02 * s)
    shine = ellipse_mask(size, (0.32 * s, 0.2 * s, 0.46 * s, 0.4 * s))
    return [
        (glass, radial(size, (0.45 * s, 0.32 * s), 0.42 * s, mix(P.YELLOW, P.WHITE, 0.6), P.YELLOW_DEEP)),
        (base, vgrad(size, hexc("B6B0C8"), hexc("7D7596"))),
        (stripe, hexc("5F587A")),
        (shine, (255, 255, 255, 170)),
    ]


def gear(s):
    size = _sq(s)
    teeth = []
    for i in range(8):
        a = i * 45
        t = draw_mask(size, lambda d, k: d.rounded_rectangle((0.42 * s * k, 0.04 * s * k, 0.58 * s * k, 0.3 * s * k), radius=0.04 * s * k, fill=255))
        teeth.append(t.rotate(a, resample=Image.BICUBIC, center=(s / 2, s / 2)))
    ring = ellipse_mask(size, (0.16 * s, 0.16 * s, 0.84 * s, 0.84 * s))
    hole = ellipse_mask(size, (0.37 * s, 0.37 * s, 0.63 * s, 0.63 * s))
    m = subtract(union(ring, *teeth), hole)
    return [(m, vgrad(size, hexc("D9E6F5"), hexc("7F93B5"))), _gloss(s, m, 90)]


def pause(s):
    size = _sq(s)
    a = rrect_mask(size, (0.24 * s, 0.18 * s, 0.42 * s, 0.82 * s), 0.06 * s)
    b = rrect_mask(size, (0.58 * s, 0.18 * s, 0.76 * s, 0.82 * s), 0.06 * s)
    return [(union(a, b), vgrad(size, P.WHITE, hexc("E6E0F5")))]


def play(s):
    size = _sq(s)
    m = polygon_mask(size, [(0.28 * s, 0.16 * s), (0.84 * s, 0.5 * s), (0.28 * s, 0.84 * s)])
    m = dilate(m, max(1, s // 28))
    return [(m, vgrad(size, mix(P.GREEN, P.WHITE, 0.35), P.GREEN_DEEP))]


def close(s):
    size = _sq(s)
    disc = ellipse_mask(size, (0.06 * s, 0.06 * s, 0.94 * s, 0.94 * s))

    def x(d, k):
        w = int(0.14 * s * k)
        d.line((0.32 * s * k, 0.32 * s * k, 0.68 * s * k, 0.68 * s * k), fill=255, width=w)
        d.line((0.68 * s * k, 0.32 * s * k, 0.32 * s * k, 0.68 * s * k), fill=255, width=w)
    cross = draw_mask(size, x)
    return [(disc, vgrad(size, mix(P.RED, P.WHITE, 0.25), P.RED_DEEP)), _gloss(s, disc, 90), (cross, P.WHITE)]


def home(s):
    size = _sq(s)
    roof = polygon_mask(size, [(0.5 * s, 0.1 * s), (0.92 * s, 0.48 * s), (0.08 * s, 0.48 * s)])
    roof = dilate(roof, max(1, s // 30))
    body = rrect_mask(size, (0.2 * s, 0.4 * s, 0.8 * s, 0.88 * s), 0.06 * s)
    door = rrect_mask(size, (0.42 * s, 0.6 * s, 0.58 * s, 0.88 * s), 0.05 * s)
    return [(body, vgrad(size, P.CREAM, P.CREAM_DEEP)), (roof, vgrad(size, mix(P.RED, P.WHITE, 0.2), P.RED_DEEP)), (door, P.ORANGE_DEEP)]


def speaker(s, on=True):
    size = _sq(s)
    box = rrect_mask(size, (0.12 * s, 0.36 * s, 0.32 * s, 0.64 * s), 0.04 * s)
    cone = polygon_mask(size, [(0.26 * s, 0.36 * s), (0.52 * s, 0.14 * s), (0.52 * s, 0.86 * s), (0.26 * s, 0.64 * s)])
    body = dilate(union(box, cone), max(1, s // 40))
    parts = [(body, vgrad(size, P.WHITE, hexc("DCD5F0")))]
    if on:
        w1 = _arc_arrow(s, -45, 45, 0.2, 0.08, head=False, cx=0.52)
        w2 = _arc_arrow(s, -45, 45, 0.36, 0.08, head=False, cx=0.52)
        parts.append((union(w1, w2), P.WHITE))
    else:
        parts.append((_slash(s), P.RED))
    return parts


def _slash(s):
    return draw_mask(_sq(s), lambda d, k: d.line((0.16 * s * k, 0.16 * s * k, 0.86 * s * k, 0.86 * s * k), fill=255, width=int(0.11 * s * k)))


def music(s, on=True):
    size = _sq(s)

    def note(d, k):
        d.ellipse((0.14 * s * k, 0.62 * s * k, 0.4 * s * k, 0.84 * s * k), fill=255)
        d.ellipse((0.56 * s * k, 0.54 * s * k, 0.82 * s * k, 0.76 * s * k), fill=255)
        d.rectangle((0.32 * s * k, 0.22 * s * k, 0.4 * s * k, 0.74 * s * k), fill=255)
        d.rectangle((0.74 * s * k, 0.14 * s * k, 0.82 * s * k, 0.66 * s * k), fill=255)
        d.polygon([(0.32 * s * k, 0.22 * s * k), (0.82 * s * k, 0.1 * s * k), (0.82 * s * k, 0.24 * s * k), (0.32 * s * k, 0.36 * s * k)], fill=255)
    parts = [(draw_mask(size, note), vgrad(size, P.WHITE, hexc("DCD5F0")))]
    if not on:
        parts.append((_slash(s), P.RED))
    return parts


def video(s):
    size = _sq(s)
    body = rrect_mask(size, (0.08 * s, 0.24 * s, 0.72 * s, 0.76 * s), 0.1 * s)
    lens = polygon_mask(size, [(0.66 * s, 0.5 * s), (0.92 * s, 0.28 * s), (0.92 * s, 0.72 * s)])
    tri = polygon_mask(size, [(0.3 * s, 0.36 * s), (0.52 * s, 0.5 * s), (0.3 * s, 0.64 * s)])
    return [(union(body, dilate(lens, max(1, s // 40))), vgrad(size, mix(P.PURPLE, P.WHITE, 0.3), P.PURPLE_DEEP)), (tri, P.WHITE)]


def noads(s):
    size = _sq(s)
    box = rrect_mask(size, (0.1 * s, 0.22 * s, 0.9 * s, 0.78 * s), 0.14 * s)
    txt = text_mask(size, "AD", int(s * 0.34), (0.5 * s, 0.49 * s))
    ring = subtract(ellipse_mask(size, (0.04 * s, 0.04 * s, 0.96 * s, 0.96 * s)), ellipse_mask(size, (0.14 * s, 0.14 * s, 0.86 * s, 0.86 * s)))
    bar = draw_mask(size, lambda d, k: d.line((0.2 * s * k, 0.2 * s * k, 0.8 * s * k, 0.8 * s * k), fill=255, width=int(0.1 * s * k)))
    return [(box, vgrad(size, mix(P.ORANGE, P.WHITE, 0.35), P.ORANGE_DEEP)), (txt, P.WHITE), (union(ring, bar), P.RED)]


def tasks(s):
    size = _sq(s)
    board = rrect_mask(size, (0.16 * s, 0.12 * s, 0.84 * s, 0.92 * s), 0.08 * s)
    paper = rrect_mask(size, (0.23 * s, 0.22 * s, 0.77 * s, 0.85 * s), 0.04 * s)
    clip = rrect_mask(size, (0.36 * s, 0.06 * s, 0.64 * s, 0.2 * s), 0.05 * s)
    lines = []
    checks = []
    for i, y in enumerate((0.36, 0.53, 0.7)):
        lines.append(rrect_mask(size, (0.44 * s, (y - 0.03) * s, 0.7 * s, (y + 0.03) * s), 0.03 * s))
        if i < 2:
            checks.append(draw_mask(size, lambda d, k, y=y: d.line(((0.28 * s * k, y * s * k), (0.33 * s * k, (y + 0.05) * s * k), (0.4 * s * k, (y - 0.06) * s * k)), fill=255, width=int(0.05 * s * k), joint="curve")))
        else:
            checks.append(ellipse_mask(size, (0.29 * s, (y - 0.04) * s, 0.37 * s, (y + 0.04) * s)))
    return [(board, vgrad(size, hexc("D99A5B"), hexc("A8672E"))), (paper, P.WHITE),
            (union(*lines), hexc("C9C4D6")), (union(*checks), P.GREEN_DEEP), (clip, vgrad(size, hexc("C9C4D6"), hexc("8A83A0")))]


def wheel_icon(s):
    size = _sq(s)
    disc = ellipse_mask(size, (0.08 * s, 0.08 * s, 0.92 * s, 0.92 * s))
    parts = [(disc, P.WHITE)]
    cols = [P.YELLOW, P.PURPLE, P.ORANGE, P.BLUE, P.YELLOW, P.GREEN, P.ORANGE, P.PINK]
    for i, c in enumerate(cols):
        m = draw_mask(size, lambda d, k, i=i: d.pieslice((0.15 * s * k, 0.15 * s * k, 0.85 * s * k, 0.85 * s * k), i * 45 - 90, i * 45 - 45, fill=255))
        parts.append((m, c))
    parts.append((ellipse_mask(size, (0.4 * s, 0.4 * s, 0.6 * s, 0.6 * s)), P.WHITE))
    parts.append((polygon_mask(size, [(0.4 * s, 0.0 * s), (0.6 * s, 0.0 * s), (0.5 * s, 0.2 * s)]), P.RED))
    return parts


def signin(s):
    size = _sq(s)
    body = rrect_mask(size, (0.1 * s, 0.16 * s, 0.9 * s, 0.9 * s), 0.1 * s)
    top = intersect(body, rrect_mask(size, (0.1 * s, 0.16 * s, 0.9 * s, 0.38 * s), 0.0))
    rings = union(rrect_mask(size, (0.27 * s, 0.06 * s, 0.35 * s, 0.26 * s), 0.04 * s),
                  rrect_mask(size, (0.65 * s, 0.06 * s, 0.73 * s, 0.26 * s), 0.04 * s))
    chk = draw_mask(size, lambda d, k: d.line(((0.32 * s * k, 0.62 * s * k), (0.45 * s * k, 0.74 * s * k), (0.7 * s * k, 0.5 * s * k)), fill=255, width=int(0.09 * s * k), joint="curve"))
    return [(body, P.WHITE), (top, vgrad(size, mix(P.RED, P.WHITE, 0.2), P.RED_DEEP)), (rings, hexc("8A83A0")), (chk, P.GREEN_DEEP)]


def gift(s):
    size = _sq(s)
    box = rrect_mask(size, (0.14 * s, 0.42 * s, 0.86 * s, 0.9 * s), 0.06 * s)
    lid = rrect_mask(size, (0.08 * s, 0.3 * s, 0.92 * s, 0.46 * s), 0.05 * s)
    ribbon = union(rrect_mask(size, (0.43 * s, 0.3 * s, 0.57 * s, 0.9 * s), 0.0))
    bow = union(ellipse_mask(size, (0.2 * s, 0.1 * s, 0.5 * s, 0.34 * s)), ellipse_mask(size, (0.5 * s, 0.1 * s, 0.8 * s, 0.34 * s)))
    return [(bow, P.RED), (box, vgrad(size, mix(P.PURPLE, P.WHITE, 0.3), P.PURPLE_DEEP)),
            (lid, vgrad(size, mix(P.PURPLE, P.WHITE, 0.45), P.PURPLE)), (ribbon, vgrad(size, P.YELLOW, P.YELLOW_DEEP))]


def skin(s):
    """A small tile with a star: the skins shop."""
    size = _sq(s)
    body = rrect_mask(size, (0.14 * s, 0.16 * s, 0.86 * s, 0.9 * s), 0.16 * s)
    face = rrect_mask(size, (0.14 * s, 0.1 * s, 0.86 * s, 0.8 * s), 0.16 * s)
    st = polygon_mask(size, _star_pts(0.5 * s, 0.46 * s, 0.24 * s, 0.11 * s))
    return [(body, P.YELLOW_DEEP), (face, vgrad(size, P.WHITE, P.CREAM_DEEP)), (dilate(st, max(1, s // 60)), P.PINK)]


def back(s):
    size = _sq(s)
    m = polygon_mask(size, [(0.1 * s, 0.5 * s), (0.48 * s, 0.14 * s), (0.48 * s, 0.34 * s), (0.88 * s, 0.34 * s),
                            (0.88 * s, 0.66 * s), (0.48 * s, 0.66 * s), (0.48 * s, 0.86 * s)])
    return [(dilate(m, max(1, s // 30)), vgrad(size, P.WHITE, hexc("DCD5F0")))]


def arrow_down(s):
    size = _sq(s)
    m = polygon_mask(size, [(0.18 * s, 0.34 * s), (0.82 * s, 0.34 * s), (0.5 * s, 0.72 * s)])
    return [(dilate(m, max(1, s // 24)), P.WHITE)]


def check(s):
    size = _sq(s)
    disc = ellipse_mask(size, (0.06 * s, 0.06 * s, 0.94 * s, 0.94 * s))
    tick = draw_mask(size, lambda d, k: d.line(((0.28 * s * k, 0.52 * s * k), (0.44 * s * k, 0.68 * s * k), (0.74 * s * k, 0.36 * s * k)), fill=255, width=int(0.13 * s * k), joint="curve"))
    return [(disc, vgrad(size, mix(P.GREEN, P.WHITE, 0.3), P.GREEN_DEEP)), _gloss(s, disc, 80), (tick, P.WHITE)]


def lock(s):
    size = _sq(s)
    shackle = draw_mask(size, lambda d, k: d.arc((0.28 * s * k, 0.08 * s * k, 0.72 * s * k, 0.6 * s * k), 180, 360, fill=255, width=int(0.11 * s * k)))
    legs = union(rrect_mask(size, (0.28 * s, 0.32 * s, 0.39 * s, 0.5 * s), 0), rrect_mask(size, (0.61 * s, 0.32 * s, 0.72 * s, 0.5 * s), 0))
    body = rrect_mask(size, (0.16 * s, 0.42 * s, 0.84 * s, 0.92 * s), 0.12 * s)
    hole = union(ellipse_mask(size, (0.43 * s, 0.55 * s, 0.57 * s, 0.69 * s)), rrect_mask(size, (0.47 * s, 0.62 * s, 0.53 * s, 0.8 * s), 0.02 * s))
    return [(union(shackle, legs), vgrad(size, hexc("E6E3EE"), hexc("9C95B2"))),
            (body, vgrad(size, mix(P.YELLOW, P.WHITE, 0.3), P.YELLOW_DEEP)), (hole, P.INK)]


def feedback(s):
    size = _sq(s)
    bub = rrect_mask(size, (0.08 * s, 0.14 * s, 0.92 * s, 0.72 * s), 0.18 * s)
    tail = polygon_mask(size, [(0.26 * s, 0.64 * s), (0.48 * s, 0.66 * s), (0.22 * s, 0.9 * s)])
    dots = union(*[ellipse_mask(size, ((x - 0.06) * s, 0.37 * s, (x + 0.06) * s, 0.49 * s)) for x in (0.3, 0.5, 0.7)])
    return [(union(bub, tail), vgrad(size, mix(P.BLUE, P.WHITE, 0.35), P.BLUE_DEEP)), (dots, P.WHITE)]


def rate(s):
    return star(s, fill=vgrad(_sq(s), mix(P.PINK, P.WHITE, 0.35), P.PINK_DEEP))


def info(s):
    size = _sq(s)
    disc = ellipse_mask(size, (0.06 * s, 0.06 * s, 0.94 * s, 0.94 * s))
    i = union(ellipse_mask(size, (0.43 * s, 0.2 * s, 0.57 * s, 0.34 * s)), rrect_mask(size, (0.43 * s, 0.4 * s, 0.57 * s, 0.8 * s), 0.05 * s))
    return [(disc, vgrad(size, mix(P.BLUE, P.WHITE, 0.3), P.BLUE_DEEP)), (i, P.WHITE)]


def mail(s):
    size = _sq(s)
    env = rrect_mask(size, (0.08 * s, 0.2 * s, 0.92 * s, 0.8 * s), 0.08 * s)
    flap = draw_mask(size, lambda d, k: d.line(((0.12 * s * k, 0.26 * s * k), (0.5 * s * k, 0.56 * s * k), (0.88 * s * k, 0.26 * s * k)), fill=255, width=int(0.06 * s * k), joint="curve"))
    return [(env, P.WHITE), (flap, P.BLUE_DEEP)]


GLYPHS = {
    "coin": coin, "cash": cash, "refresh": refresh, "prompt": prompt, "return": return_,
    "settings": gear, "noads": noads, "tasks": tasks, "wheel": wheel_icon, "signin": signin,
    "pause": pause, "close": close, "play": play, "home": home, "restart": restart,
    "sound_on": lambda s: speaker(s, True), "sound_off": lambda s: speaker(s, False),
    "music_on": lambda s: music(s, True), "music_off": lambda s: music(s, False),
    "video": video, "gift": gift, "skin": skin, "back": back, "arrow_down": arrow_down,
    "check": check, "lock": lock, "feedback": feedback, "rate": rate, "info": info, "mail": mail,
    "star": star,
}


def icon(name, s):
    return sticker(s, GLYPHS[name](s))
