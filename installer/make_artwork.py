#!/usr/bin/env python3
"""Draws the installer's pictures: the program's shield on the welcome and finish pages
(164 x 314) and in the page header (150 x 57), as 24-bit Windows bitmaps.

Usage: make_artwork.py WELCOME.bmp HEADER.bmp
"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources"))
from make_icon import pixel as shield_pixel  # noqa: E402

TOP = (92, 46, 22)          # blue, green, red: the icon's navy
BOTTOM = (160, 96, 40)
WHITE = (255, 255, 255)
RULE = (84, 160, 64)        # the icon's green


def blend(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def over(background, colour, alpha):
    return blend(background, colour, alpha / 255)


def welcome(width=164, height=314):
    """A navy gradient with the shield in its upper half and green rules below it."""
    size = 112
    left, top = (width - size) // 2, 48
    def at(x, y):
        colour = blend(TOP, BOTTOM, y / (height - 1))
        if left <= x < left + size and top <= y < top + size:
            shield, alpha = shield_pixel(x - left, y - top, size)
            colour = over(colour, shield, alpha)
        if y in (top + size + 24, top + size + 30) and 24 <= x < width - 24:
            colour = RULE
        return colour
    return width, height, at


def header(width=150, height=57):
    """White, with a small shield at the right beside a green rule."""
    size = 44
    left, top = width - size - 8, (height - size) // 2
    def at(x, y):
        colour = WHITE
        if left <= x < left + size and top <= y < top + size:
            shield, alpha = shield_pixel(x - left, y - top, size)
            colour = over(colour, shield, alpha)
        elif x == left - 8 and 8 <= y < height - 8:
            colour = RULE
        return colour
    return width, height, at


def write_bitmap(path, picture):
    width, height, at = picture
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):  # bottom-up, as bitmaps are stored
        row = bytearray()
        for x in range(width):
            row += bytes(at(x, y))
        rows += row + bytes(stride - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    with open(path, "wb") as out:
        out.write(head + info + rows)


if __name__ == "__main__":
    write_bitmap(sys.argv[1], welcome())
    write_bitmap(sys.argv[2], header())
