#!/usr/bin/env python3
"""The committed icon files show what tools/make_icon.py draws today. The
.ico file is uncompressed and must match byte for byte; the PNG files are
compared by their decoded pixels, which do not depend on the zlib at hand.
Usage: check_icon_current.py SOURCE_DIR"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def png_pixels(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA PNG."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, header, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError(f"{path}: not 8-bit RGBA without interlacing")
    raw, stride, rows, prior = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up, up_left = prior[x], prior[x - 4] if x >= 4 else 0
            line[x] = (line[x] + (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]) & 0xFF
        rows.append(bytes(line))
        prior = line
    return width, height, rows


def main():
    root = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(root, "tools", "make_icon.py"), out], check=True)
        drawn = os.path.join(out, "quibo.ico")
        if open(drawn, "rb").read() != open(os.path.join(root, "resources", "quibo.ico"), "rb").read():
            failures.append("quibo.ico differs")
        for size in sorted(os.listdir(os.path.join(out, "icons"))):
            name = os.path.join("icons", size, "quibo.png")
            committed = os.path.join(root, "resources", name)
            if not os.path.exists(committed):
                failures.append(f"{name} is missing")
            elif png_pixels(os.path.join(out, name)) != png_pixels(committed):
                failures.append(f"{name} shows other pixels")
    for f in failures:
        print("FAIL:", f)
    print("icon files:", "out of date, run tools/make_icon.py resources" if failures else "current")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
