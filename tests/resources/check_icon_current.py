#!/usr/bin/env python3
"""The committed icon files show what tools/make_icon.py draws today. The
.ico file is uncompressed and must match byte for byte; the PNG files are
compared by their decoded pixels, which do not depend on the zlib at hand.
Usage: check_icon_current.py SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import pixels  # noqa: E402


def png_pixels(path):
    with open(path, "rb") as f:
        return pixels.decode_png(f.read())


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
