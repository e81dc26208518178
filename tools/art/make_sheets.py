#!/usr/bin/python3
"""Contact sheets of the generated pictures for docs/art: the thirty faces, the skins, the UI
kit, icons, the wheel and flags, and a mock board at phone size. Reads only the generated
files, so it shows exactly what the game loads."""

from __future__ import annotations

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import Image, ImageDraw, hexc, _font, QUICKSAND_BOLD
import palette as P
from make_pictures import FLAGS, OUT, ROOT

DOCS = os.path.join(ROOT, "docs", "art")
BG = hexc("EFE9F7")


def load(rel):
    return Image.open(os.path.join(OUT, rel + ".png")).convert("RGBA")


def label(d, xy, text, px=14, fill=P.INK, anchor="mm"):
    d.text(xy, text, font=_font(QUICKSAND_BOLD, px), fill=fill, anchor=anchor)


def title(img, text):
    d = ImageDraw.Draw(img)
    label(d, (16, 22), text, 22, anchor="lm")
    return d


def sliced(img, box_w, box_h, sl):
    """Nine-slice scaling as the renderer does it, to show the stretch works."""
    l, r, t, b = sl["left"], sl["right"], sl["top"], sl["bottom"]
    w, h = img.size
    out = Image.new("RGBA", (box_w, box_h), (0, 0, 0, 0))
    xs = [(0, l, 0, l), (l, w - r, l, box_w - r), (w - r, w, box_w - r, box_w)]
    ys = [(0, t, 0, t), (t, h - b, t, box_h - b), (h - b, h, box_h - b, box_h)]
    for sx0, sx1, dx0, dx1 in xs:
        for sy0, sy1, dy0, dy1 in ys:
            if sx1 > sx0 and sy1 > sy0 and dx1 > dx0 and dy1 > dy0:
                out.alpha_composite(img.crop((sx0, sy0, sx1, sy1)).resize((dx1 - dx0, dy1 - dy0), Image.BILINEAR), (dx0, dy0))
    return out


def faces_sheet():
    # At the size a phone shows them (88 x 96 reference pixels) and, below, covered.
    cols, cw, ch = 10, 100, 128
    img = Image.new("RGBA", (cols * cw + 20, 3 * ch + 60 + 150), hexc(P.SKINS[0]["bg"][0]))
    d = title(img, "Faces cube_1 ... cube_30 (skin 0, at tile-view size), and the covered look")
    for i in range(30):
        t = load(f"Skins/0/cube_{i + 1}").resize((88, 96), Image.LANCZOS)
        x, y = 16 + (i % cols) * cw, 44 + (i // cols) * ch
        img.alpha_composite(t, (x, y))
        label(d, (x + 44, y + 110), str(i + 1), 15, fill=P.WHITE)
    back = load("Skins/0/cube_back").resize((88, 96), Image.LANCZOS)
    for j, i in enumerate([0, 5, 16, 21, 27]):
        t = load(f"Skins/0/cube_{i + 1}").resize((88, 96), Image.LANCZOS)
        x, y = 16 + j * 70, 44 + 3 * ch + 10
        img.alpha_composite(t, (x, y))
        img.alpha_composite(back, (x, y))
    t = load("Skins/0/cube_7").resize((88, 96), Image.LANCZOS)
    img.alpha_composite(t, (420, 44 + 3 * ch + 10))
    label(d, (198, 44 + 3 * ch + 122), "covered (cube_back over the face)", 16, fill=P.WHITE)
    label(d, (464, 44 + 3 * ch + 122), "free", 16, fill=P.WHITE)
    img.convert("RGB").save(os.path.join(DOCS, "faces.png"), optimize=True)


def grey_sheet():
    """The faces in grey scale: shape alone must tell them apart."""
    cols, cw, ch = 10, 100, 110
    img = Image.new("RGBA", (cols * cw + 20, 3 * ch + 50), (120, 120, 120, 255))
    d = title(img, "Faces in grey scale (colour-blind check: shape alone)")
    for i in range(30):
        t = load(f"Skins/0/cube_{i + 1}").resize((88, 96), Image.LANCZOS)
        g = t.convert("LA").convert("RGBA")
        img.alpha_composite(g, (16 + (i % cols) * cw, 44 + (i // cols) * ch))
    img.convert("RGB").save(os.path.join(DOCS, "faces_grey.png"), optimize=True)


def skins_sheet():
    img = Image.new("RGBA", (7 * 150 + 20, 520), BG)
    d = title(img, "Skins 0-6: backgrounds, tiles, shop entries (SkinItems/1-7)")
    for k in range(7):
        x = 16 + k * 150
        bg = load(f"Skins/{k}/bg").resize((135, 240), Image.LANCZOS)
        img.alpha_composite(bg, (x, 44))
        for j, f in enumerate([1, 7, 17]):
            t = load(f"Skins/{k}/cube_{f}").resize((44, 48), Image.LANCZOS)
            img.alpha_composite(t, (x + 2 + j * 44, 150))
        img.alpha_composite(load(f"SkinItems/{k + 1}").resize((130, 130), Image.LANCZOS), (x, 300))
        label(d, (x + 67, 450), f"{k} {P.SKINS[k]['name']}", 16)
    img.convert("RGB").save(os.path.join(DOCS, "skins.png"), optimize=True)
    t = Image.new("RGBA", (4 * 250 + 20, 2 * 180 + 60), BG)
    d = title(t, "Try-out pictures TryOutSkin/0-7 (0: nothing left to try)")
    for k in range(8):
        t.alpha_composite(load(f"TryOutSkin/{k}").resize((240, 160), Image.LANCZOS), (16 + (k % 4) * 250, 44 + (k // 4) * 180))
    t.convert("RGB").save(os.path.join(DOCS, "tryout.png"), optimize=True)


def ui_sheet():
    img = Image.new("RGBA", (1100, 1040), BG)
    d = title(img, "UI kit (reference pixels; nine-slices shown stretched)")
    slices = {}
    for name in os.listdir(os.path.join(OUT, "UI")):
        if name.endswith(".slice.json"):
            with open(os.path.join(OUT, "UI", name)) as f:
                slices[name[:-11]] = json.load(f)
    y = 50
    img.alpha_composite(sliced(load("UI/panel"), 360, 260, slices["panel"]), (16, y))
    img.alpha_composite(sliced(load("UI/ribbon"), 300, 88, slices["ribbon"]), (46, y - 20))
    label(d, (196, y + 10), "Daily Tasks", 30, fill=P.WHITE)
    img.alpha_composite(sliced(load("UI/card"), 300, 100, slices["card"]), (46, y + 90))
    img.alpha_composite(load("Icon/tasks").resize((64, 64), Image.LANCZOS), (66, y + 106))
    label(d, (140, y + 126), "Pass 3 levels", 20, anchor="lm")
    img.alpha_composite(sliced(load("UI/bar_bg"), 180, 36, slices["bar_bg"]), (140, y + 144))
    img.alpha_composite(sliced(load("UI/bar_fill_green"), 120, 36, slices["bar_fill_green"]), (140, y + 144))
    label(d, (230, y + 162), "2/3", 18, fill=P.WHITE)
    x = 400
    for i, name in enumerate(["green", "orange", "blue", "purple", "red", "grey"]):
        bx, by = x + (i % 3) * 230, y + (i // 3) * 110
        img.alpha_composite(sliced(load(f"UI/btn_{name}"), 220, 100, slices[f"btn_{name}"]), (bx, by))
        label(d, (bx + 110, by + 45), ["Play", "Claim", "Retry", "Spin", "Quit", "Locked"][i], 30, fill=P.WHITE)
    y2 = 300
    for i, name in enumerate(["green", "orange", "blue", "purple", "red", "grey"]):
        img.alpha_composite(load(f"UI/btn_round_{name}"), (16 + i * 130, y2 + 20))
        ic = ["play", "gift", "settings", "wheel", "close", "lock"][i]
        img.alpha_composite(load(f"Icon/{ic}").resize((72, 72), Image.LANCZOS), (16 + i * 130 + 24, y2 + 36))
    # badges, toggles, bars, slots, stars, misc
    y3 = 470
    img.alpha_composite(load("UI/btn_round_blue"), (16, y3))
    img.alpha_composite(load("Icon/settings").resize((72, 72), Image.LANCZOS), (40, y3 + 16))
    img.alpha_composite(load("UI/badge"), (100, y3 - 8))
    label(d, (124, y3 + 15), "3", 24, fill=P.WHITE)
    img.alpha_composite(sliced(load("UI/badge"), 72, 48, slices["badge"]), (170, y3 + 10))
    label(d, (206, y3 + 33), "99+", 22, fill=P.WHITE)
    img.alpha_composite(load("UI/dot"), (260, y3 + 20))
    img.alpha_composite(load("UI/toggle_on"), (310, y3 + 10))
    img.alpha_composite(load("UI/toggle_off"), (450, y3 + 10))
    img.alpha_composite(load("UI/star"), (590, y3))
    img.alpha_composite(load("UI/star"), (680, y3 - 20))
    img.alpha_composite(load("UI/star_empty"), (770, y3))
    img.alpha_composite(load("UI/check"), (880, y3 + 16))
    img.alpha_composite(load("UI/next"), (960, y3 + 12))
    y4 = 600
    tr = sliced(load("UI/tray"), 680, 130, slices["tray"])
    img.alpha_composite(tr, (16, y4))
    for i in range(7):
        img.alpha_composite(load("UI/slot"), (16 + 22 + i * 92, y4 + 17))
    for i, f in enumerate([3, 3, 9]):
        img.alpha_composite(load(f"Skins/0/cube_{f}").resize((88, 96), Image.LANCZOS), (16 + 22 + i * 92, y4 + 15))
    # lock overlay on a prop button
    bx = 730
    img.alpha_composite(load("UI/btn_round_orange"), (bx, y4))
    img.alpha_composite(load("Icon/refresh").resize((72, 72), Image.LANCZOS), (bx + 24, y4 + 16))
    img.alpha_composite(load("UI/lock"), (bx + 60, y4 + 50))
    img.alpha_composite(load("UI/btn_round_purple"), (bx + 150, y4))
    img.alpha_composite(load("Icon/prompt").resize((72, 72), Image.LANCZOS), (bx + 174, y4 + 16))
    img.alpha_composite(load("UI/badge"), (bx + 230, y4 - 6))
    label(d, (bx + 254, y4 + 17), "3", 24, fill=P.WHITE)
    y5 = 760
    img.alpha_composite(sliced(load("UI/pill"), 220, 60, slices["pill"]), (16, y5))
    img.alpha_composite(load("UIMain/coin").resize((60, 60), Image.LANCZOS), (10, y5))
    label(d, (140, y5 + 30), "12580", 28, fill=P.WHITE)
    img.alpha_composite(sliced(load("UI/input"), 320, 72, slices["input"]), (260, y5 - 6))
    label(d, (280, y5 + 30), "name@mail.com", 24, fill=P.INK_SOFT, anchor="lm")
    img.alpha_composite(sliced(load("UI/toast"), 330, 76, slices["toast"]), (620, y5 - 8))
    label(d, (785, y5 + 30), "insufficient coins", 26, fill=P.WHITE)
    y6 = 860
    img.alpha_composite(sliced(load("UI/card"), 200, 120, slices["card"]), (16, y6))
    img.alpha_composite(load("SkinItems/3").resize((100, 100), Image.LANCZOS), (66, y6 + 6))
    img.alpha_composite(sliced(load("UI/lock_mask"), 200, 116, slices["lock_mask"]), (16, y6))
    img.alpha_composite(load("UI/lock").resize((56, 56), Image.LANCZOS), (88, y6 + 14))
    label(d, (116, y6 + 92), "LEVEL:100", 22, fill=P.WHITE)
    img.alpha_composite(load("UI/rays").resize((140, 140), Image.LANCZOS), (250, y6 - 16))
    img.alpha_composite(load("RewardIcon/Coin").resize((90, 90), Image.LANCZOS), (275, y6 + 9))
    img.alpha_composite(load("UI/guide_ring"), (410, y6))
    img.alpha_composite(load("UI/guide_hand"), (440, y6 + 50))
    img.alpha_composite(load("UI/logo").resize((360, 156), Image.LANCZOS), (580, y6 - 10))
    img.alpha_composite(load("UI/app_icon").resize((120, 120), Image.LANCZOS), (960, y6))
    img.convert("RGB").save(os.path.join(DOCS, "ui_kit.png"), optimize=True)


def icons_sheet():
    names = sorted(n[:-4] for n in os.listdir(os.path.join(OUT, "Icon")) if n.endswith(".png"))
    cols = 8
    rows = (len(names) + cols - 1) // cols
    img = Image.new("RGBA", (cols * 130 + 20, rows * 130 + 60 + 200), BG)
    d = title(img, "Icons (Icon/*, 96 px) and reward icons (RewardIcon/*, 140 px)")
    for i, n in enumerate(names):
        x, y = 16 + (i % cols) * 130, 44 + (i // cols) * 130
        img.alpha_composite(load(f"Icon/{n}"), (x + 17, y))
        label(d, (x + 65, y + 110), n, 14)
    y = 44 + rows * 130
    for i, n in enumerate(["Coin", "Paypal", "Refresh", "Prompt", "Return"]):
        img.alpha_composite(load(f"RewardIcon/{n}"), (16 + i * 160, y))
        label(d, (16 + i * 160 + 70, y + 152), n, 15)
    img.convert("RGB").save(os.path.join(DOCS, "icons.png"), optimize=True)


def wheel_sheet():
    img = Image.new("RGBA", (760, 800), BG)
    d = title(img, "Lucky wheel: face, rim, pointer, hub (at rest, angle 0)")
    img.alpha_composite(load("Turntable/frame"), (40, 90))
    img.alpha_composite(load("Turntable/wheel"), (80, 130))
    img.alpha_composite(load("Turntable/hub").resize((140, 143), Image.LANCZOS), (310, 356))
    img.alpha_composite(load("Icon/play").resize((70, 70), Image.LANCZOS), (345, 388))
    img.alpha_composite(load("Turntable/pointer"), (332, 60))
    img.convert("RGB").save(os.path.join(DOCS, "wheel.png"), optimize=True)


def flags_sheet():
    cols = 10
    rows = (len(FLAGS) + cols - 1) // cols
    img = Image.new("RGBA", (cols * 100 + 20, rows * 100 + 50), BG)
    d = title(img, "Flags (NationalFlag/<ISO code>)")
    for i, c in enumerate(FLAGS):
        f = load(f"NationalFlag/{c}")
        x, y = 16 + (i % cols) * 100, 44 + (i // cols) * 100
        img.alpha_composite(f, (x + (96 - f.width) // 2, y))
        label(d, (x + 48, y + 92), c, 14)
    img.convert("RGB").save(os.path.join(DOCS, "flags.png"), optimize=True)


def board_mock():
    """A board screen put together from the parts, at 720 x 1280 and at a phone's 360 x 640."""
    img = load("Skins/0/bg").copy()
    d = ImageDraw.Draw(img)
    img.alpha_composite(load("UI/btn_round_blue"), (24, 40))
    img.alpha_composite(load("Icon/pause").resize((72, 72), Image.LANCZOS), (48, 56))
    img.alpha_composite(Image.new("RGBA", (1, 1)), (0, 0))
    rib = sliced(load("UI/ribbon"), 260, 88, json.load(open(os.path.join(OUT, "UI", "ribbon.slice.json"))))
    img.alpha_composite(rib, (230, 50))
    label(d, (360, 92), "Level 12", 36, fill=P.WHITE)
    pill = sliced(load("UI/pill"), 200, 60, json.load(open(os.path.join(OUT, "UI", "pill.slice.json"))))
    img.alpha_composite(pill, (500, 64))
    img.alpha_composite(load("UIMain/coin").resize((64, 64), Image.LANCZOS), (490, 62))
    label(d, (610, 94), "1250", 30, fill=P.WHITE)
    back = load("Skins/0/cube_back")
    tiles = {}
    # Three layers of a small pyramid: lower layers covered.
    cx, cy = 360, 620
    order = []
    for layer, (nx, ny) in enumerate([(6, 6), (5, 5), (4, 4)]):
        for j in range(ny):
            for i in range(nx):
                x = cx + (i - (nx - 1) / 2) * 88
                y = cy + (j - (ny - 1) / 2) * 96 - layer * 8
                order.append((layer, x, y))
    k = 0
    for layer, x, y in order:
        f = (k * 7 + layer * 3) % 12 + 1
        k += 1
        t = load(f"Skins/0/cube_{f}").resize((88, 96), Image.LANCZOS)
        img.alpha_composite(t, (int(x - 44), int(y - 48)))
        if layer < 2:
            img.alpha_composite(back.resize((88, 96), Image.LANCZOS), (int(x - 44), int(y - 48)))
    tr = sliced(load("UI/tray"), 680, 130, json.load(open(os.path.join(OUT, "UI", "tray.slice.json"))))
    img.alpha_composite(tr, (20, 940))
    for i in range(7):
        img.alpha_composite(load("UI/slot"), (20 + 22 + i * 92, 957))
    for i, f in enumerate([5, 5, 2, 9]):
        img.alpha_composite(load(f"Skins/0/cube_{f}").resize((88, 96), Image.LANCZOS), (20 + 22 + i * 92, 955))
    for i, (col, ic) in enumerate([("orange", "return"), ("purple", "prompt"), ("blue", "refresh")]):
        bx = 150 + i * 160
        img.alpha_composite(load(f"UI/btn_round_{col}"), (bx, 1095))
        img.alpha_composite(load(f"Icon/{ic}").resize((72, 72), Image.LANCZOS), (bx + 24, 1111))
        img.alpha_composite(load("UI/badge"), (bx + 80, 1088))
        label(d, (bx + 104, 1111), "3", 24, fill=P.WHITE)
    img.convert("RGB").save(os.path.join(DOCS, "board_mock.png"), optimize=True)
    img.resize((360, 640), Image.LANCZOS).convert("RGB").save(os.path.join(DOCS, "board_mock_phone.png"), optimize=True)


def main():
    os.makedirs(DOCS, exist_ok=True)
    faces_sheet()
    grey_sheet()
    skins_sheet()
    ui_sheet()
    icons_sheet()
    wheel_sheet()
    flags_sheet()
    board_mock()


if __name__ == "__main__":
    main()
