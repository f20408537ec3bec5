#!/usr/bin/env python3
"""Draws the program icon (a green shield with a white check mark) into an .ico file.

Usage: make_icon.py OUTPUT.ico
The icon holds 16x16, 32x32 and 48x48 images in 32-bit colour with an alpha channel
and the AND mask older systems use.
"""
import struct
import sys

NAVY = (92, 46, 22)        # blue, green, red
GREEN = (84, 160, 64)
WHITE = (255, 255, 255)


def inside_shield(x, y):
    """x, y in 0..1 with y downwards: the shield's outline."""
    if y < 0.0 or y > 1.0:
        return False
    if y <= 0.55:
        half = 0.5 - 0.04 * (1 - y / 0.55)
    else:
        half = 0.46 * (1 - (y - 0.55) / 0.45)
    return abs(x - 0.5) <= half and y >= 0.02 + 0.1 * abs(x - 0.5)


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    cx, cy = ax + t * dx, ay + t * dy
    return ((px - cx) ** 2 + (py - cy) ** 2) ** 0.5


def pixel(x, y, size):
    """The colour and coverage of one pixel, sampled 4x4 for smooth edges."""
    samples = 4
    shield = edge = check = 0
    for sy in range(samples):
        for sx in range(samples):
            u = (x + (sx + 0.5) / samples) / size
            v = (y + (sy + 0.5) / samples) / size
            if not inside_shield(u, v):
                continue
            shield += 1
            inner = inside_shield(0.5 + (u - 0.5) * 1.12, 0.04 + (v - 0.04) * 1.1)
            if not inner:
                edge += 1
            elif min(distance_to_segment(u, v, 0.28, 0.5, 0.45, 0.68),
                     distance_to_segment(u, v, 0.45, 0.68, 0.75, 0.32)) < 0.07:
                check += 1
    total = samples * samples
    if shield == 0:
        return (0, 0, 0), 0
    green = shield - edge - check
    colour = tuple((NAVY[i] * edge + GREEN[i] * green + WHITE[i] * check) // shield for i in range(3))
    return colour, 255 * shield // total


def image(size):
    rows = []
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for y in range(size - 1, -1, -1):  # bottom-up, as bitmaps are stored
        row = bytearray()
        mask = bytearray(mask_stride)
        for x in range(size):
            (b, g, r), alpha = pixel(x, y, size)
            row += bytes((b, g, r, alpha))
            if alpha < 128:
                mask[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + b"".join(mask_rows)


def main():
    sizes = (16, 32, 48)
    images = [image(size) for size in sizes]
    out = bytearray(struct.pack("<HHH", 0, 1, len(sizes)))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
