"""Puts frames side by side at a third of their size: tools/art/strip.py FRAME... OUT.png"""
import sys

from PIL import Image


def main():
    *frames, out = sys.argv[1:]
    ims = [Image.open(f).convert("RGB") for f in frames]
    w, h = ims[0].width // 3, ims[0].height // 3
    strip = Image.new("RGB", (w * len(ims) + 4 * (len(ims) - 1), h), (40, 24, 70))
    for i, im in enumerate(ims):
        strip.paste(im.resize((w, h), Image.LANCZOS), (i * (w + 4), 0))
    strip.save(out, optimize=True)


if __name__ == "__main__":
    main()
