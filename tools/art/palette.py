"""The one palette of the game's pictures. Names are roles, values are sRGB."""

from artlib import hexc

INK = hexc("3B2A5A")         # outlines and dark text: deep plum
INK_SOFT = hexc("5B4A82")
CREAM = hexc("FFF8EC")
CREAM_DEEP = hexc("F6E6C8")
WHITE = hexc("FFFFFF")
SHADOW = (40, 24, 70, 90)

GREEN = hexc("6CD04A")       # primary action
GREEN_DEEP = hexc("3A9F2E")
ORANGE = hexc("FF9F2E")      # secondary, warm
ORANGE_DEEP = hexc("D9680F")
BLUE = hexc("4FB6F5")        # secondary, cool
BLUE_DEEP = hexc("2478C8")
PURPLE = hexc("9B6BFF")      # accent, titles
PURPLE_DEEP = hexc("6540D0")
RED = hexc("FF4D6D")         # badges, close, warnings
RED_DEEP = hexc("C42350")
YELLOW = hexc("FFD23F")      # coins, stars
YELLOW_DEEP = hexc("E39A10")
MONEY = hexc("4CC98A")       # cash
MONEY_DEEP = hexc("23925A")
GREY = hexc("C9C4D6")        # disabled
GREY_DEEP = hexc("938CA8")
PINK = hexc("FF8CC6")
PINK_DEEP = hexc("D9508F")

TABLE = {
    "ink": INK, "ink_soft": INK_SOFT, "cream": CREAM, "cream_deep": CREAM_DEEP,
    "green": GREEN, "green_deep": GREEN_DEEP, "orange": ORANGE, "orange_deep": ORANGE_DEEP,
    "blue": BLUE, "blue_deep": BLUE_DEEP, "purple": PURPLE, "purple_deep": PURPLE_DEEP,
    "red": RED, "red_deep": RED_DEEP, "yellow": YELLOW, "yellow_deep": YELLOW_DEEP,
    "money": MONEY, "money_deep": MONEY_DEEP, "grey": GREY, "grey_deep": GREY_DEEP,
    "pink": PINK, "pink_deep": PINK_DEEP,
}

# Tile skins: face gradient (top, bottom), depth colour, rim colour, background (top, bottom,
# bubble tint). Skin 0 is the one the board draws.
SKINS = [
    dict(name="Classic", face=("FFFDF5", "FFF0D2"), depth="F6B73C", rim="B8741A", bg=("63C3F4", "BFEBFF", "FFFFFF")),
    dict(name="Mint", face=("F6FFF9", "DDF6E8"), depth="4CC38A", rim="23875A", bg=("7ED99B", "D9F7C9", "FFFFFF")),
    dict(name="Candy", face=("FFF7FB", "FFE1EF"), depth="FF7BAC", rim="C8417A", bg=("FF9EC7", "FFE3D1", "FFFFFF")),
    dict(name="Ocean", face=("F3FBFF", "D9EFFF"), depth="3FA2F0", rim="1B63AE", bg=("2F6FD8", "5FD0E8", "BFF4FF")),
    dict(name="Wood", face=("FFF7E8", "F6E1BE"), depth="BD7A40", rim="7E4A1C", bg=("F4A95A", "FFE2A8", "FFF6DC")),
    dict(name="Night", face=("F5F2FF", "E1DBFF"), depth="7B5CE0", rim="4A2FA3", bg=("2B1F5C", "6A4FB5", "C9B8FF")),
    dict(name="Gold", face=("FFFDF0", "FFF0C0"), depth="F2B100", rim="A86E00", bg=("D9364F", "FF8A5C", "FFE08A")),
]

# The thirty faces, in face-number order (cube_1 ... cube_30): distinct silhouettes first,
# colours spread over the wheel so that no two faces rely on hue alone.
FACES = [
    ("1F34E", "red apple"), ("1F34B", "lemon"), ("1F347", "grapes"), ("1F955", "carrot"),
    ("1F340", "four leaf clover"), ("1F41F", "fish"), ("2B50", "star"), ("1F344", "mushroom"),
    ("1F338", "cherry blossom"), ("1F349", "watermelon"), ("1F369", "doughnut"), ("1F9C1", "cupcake"),
    ("1F335", "cactus"), ("1F41D", "honeybee"), ("1F98B", "butterfly"), ("1F419", "octopus"),
    ("1F438", "frog"), ("1F427", "penguin"), ("1F98A", "fox"), ("1F43C", "panda"),
    ("1F514", "bell"), ("1F48E", "gem stone"), ("2602 FE0F", "umbrella"), ("1F381", "wrapped gift"),
    ("1F308", "rainbow"), ("1F9F8", "teddy bear"), ("1F36D", "lollipop"), ("1F430", "rabbit face"),
    ("2744 FE0F", "snowflake"), ("1F346", "eggplant"),
]


def face_char(i: int) -> str:
    return "".join(chr(int(cp, 16)) for cp in FACES[i][0].split())
