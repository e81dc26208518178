#!/usr/bin/env python3
"""The browser build's fonts: subsets of the CJK and emoji faces holding every character the
game's texts use (the templates and tables under assets/Resources, and the texts in the sources),
so the page downloads a few hundred kilobytes instead of 50 MB.

    subset_fonts.py SOURCE_DIR OUT_DIR FONT...

Writes OUT_DIR/<font's file name> for each FONT (a .ttc gives its Simplified Chinese face alone),
then checks that every character a full font draws is drawn by its subset; exits 1 if not."""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

CJK_SC_INDEX = 2  # Noto Sans CJK SC within Debian's collections


def texts(source):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    roots = [(source / "assets" / "Resources", ("*.json", "*.txt")), (source / "src", ("*.cpp", "*.h"))]
    for root, patterns in roots:
        for pattern in patterns:
            for path in root.rglob(pattern):
                chars |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return {c for c in chars if c.isprintable() or c in "\u200d\ufe0f"}


def main():
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    chars = texts(source)
    missing = []
    for font_path in map(pathlib.Path, sys.argv[3:]):
        index = CJK_SC_INDEX if font_path.suffix == ".ttc" else 0
        full = TTFont(font_path, fontNumber=index, lazy=True)
        wanted = {c for c in chars if ord(c) in full.getBestCmap()}
        options = subset.Options()
        options.font_number = index
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.recalc_bounds = True
        font = subset.load_font(str(font_path), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text="".join(sorted(wanted)))
        subsetter.subset(font)
        target = out / font_path.name
        subset.save_font(font, str(target), options)
        kept = TTFont(target).getBestCmap()
        missing += [f"{font_path.name}: U+{ord(c):04X}" for c in sorted(wanted) if ord(c) not in kept]
        print(f"fonts: {font_path.name}: {len(wanted)} characters, {target.stat().st_size} bytes "
              f"(from {font_path.stat().st_size})")
    if missing:
        print("fonts: the subsets lack characters the game's texts use:\n  " + "\n  ".join(missing), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
