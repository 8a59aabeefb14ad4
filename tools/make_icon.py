#!/usr/bin/env python3
"""Draws the application icon: a blank white window in perspective (top and
bottom edges slanting down to the right) with a cyan title bar, a silver band
under it and a grey shadow at its lower right.

Writes quibo.ico (32x32 in 2 colours, 32x32 and 16x16 in 16 colours) and
PNGs for the hicolor theme. Usage: make_icon.py OUTPUT_DIR"""
import os
import struct
import sys
import zlib

# The 16 colours of the standard palette, as (r, g, b).
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, SILVER, GREY, CYAN, WHITE = 0, 7, 8, 14, 15

# The window's corners in unit coordinates: left edge higher than the right.
LEFT, RIGHT = 0.08, 0.84
TOP_LEFT, TOP_RIGHT = 0.10, 0.28
BOTTOM_LEFT, BOTTOM_RIGHT = 0.70, 0.86
SHADOW = 0.08
TITLE_END, BAND_END = 0.20, 0.30


def edges(x, dx=0.0, dy=0.0):
    t = (x - dx - LEFT) / (RIGHT - LEFT)
    top = TOP_LEFT + (TOP_RIGHT - TOP_LEFT) * t + dy
    bottom = BOTTOM_LEFT + (BOTTOM_RIGHT - BOTTOM_LEFT) * t + dy
    return top, bottom


def inside(x, y, dx=0.0, dy=0.0):
    if not (LEFT + dx <= x <= RIGHT + dx):
        return False
    top, bottom = edges(x, dx, dy)
    return top <= y <= bottom


def pixel(size, px, py):
    """Palette index of one pixel, or None where the icon is transparent."""
    x, y = (px + 0.5) / size, (py + 0.5) / size
    step = 1.0 / size
    if inside(x, y):
        top, bottom = edges(x)
        near_edge = (x - LEFT < step or RIGHT - x < step or y - top < step or bottom - y < step)
        if near_edge:
            return BLACK
        v = (y - top) / (bottom - top)
        if v < TITLE_END:
            return CYAN
        if v < BAND_END:
            return SILVER
        return WHITE
    if inside(x, y, SHADOW, SHADOW):
        return GREY
    return None


def image(size):
    return [[pixel(size, x, y) for x in range(size)] for y in range(size)]


def monochrome(rows):
    """Two colours: black outline and title bar, a checked shadow, white rest."""
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, p in enumerate(row):
            if p is None:
                line.append(None)
            elif p in (BLACK, CYAN):
                line.append(0)
            elif p == GREY:
                line.append(0 if (x + y) % 2 == 0 else None)
            else:
                line.append(1)
        out.append(line)
    return out


def pack_rows(rows, bits):
    """Bottom-up rows of palette indices, each padded to 4 bytes."""
    data = b""
    for row in reversed(rows):
        acc, count, line = 0, 0, bytearray()
        for p in row:
            acc = (acc << bits) | (p or 0)
            count += bits
            if count == 8:
                line.append(acc)
                acc, count = 0, 0
        if count:
            line.append(acc << (8 - count))
        while len(line) % 4:
            line.append(0)
        data += bytes(line)
    return data


def ico_image(rows, palette, bits):
    size = len(rows)
    colour = pack_rows(rows, bits)
    mask = pack_rows([[1 if p is None else 0 for p in row] for row in rows], 1)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0,
                         len(colour) + len(mask), 0, 0, len(palette), 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + colour + mask


def write_ico(path):
    big = image(32)
    images = [
        (32, 2, 1, ico_image(monochrome(big), [(0, 0, 0), (255, 255, 255)], 1)),
        (32, 16, 4, ico_image(big, PALETTE16, 4)),
        (16, 16, 4, ico_image(image(16), PALETTE16, 4)),
    ]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, colours, bits, data in images:
        out += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, _, _, data in images)
    with open(path, "wb") as f:
        f.write(out)


def write_png(path, size):
    rows = image(size)
    raw = b""
    for row in rows:
        raw += b"\0"
        for p in row:
            raw += bytes(PALETTE16[p] + (255,)) if p is not None else b"\0\0\0\0"

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    write_ico(os.path.join(out, "quibo.ico"))
    for size in (16, 32, 48, 64, 128, 256):
        folder = os.path.join(out, "icons", f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        write_png(os.path.join(folder, "quibo.png"), size)


if __name__ == "__main__":
    main()
