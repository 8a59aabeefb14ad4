#!/usr/bin/env python3
"""Takes the README's pictures of the page: web.png in headless Chromium at
a desktop size, web-firefox.png and web-webkit.png the same in Firefox ESR and
WebKitGTK, and web-phone.png on a phone-sized touch screen (Chromium).
Usage: web_screenshots.py WEB_DIR OUTPUT_DIR"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))

import browser  # noqa: E402
import calc_page  # noqa: E402


def shoot(server, path, **options):
    with browser.Browser(**options) as b:
        page = calc_page.CalcPage(b, server.url).open()
        # Fonts and the first frames settle before the picture.
        b.run_async("document.fonts.ready.then(() => arguments[0]())")
        page.settle()
        problems = b.problems()
        if problems:
            raise SystemExit(f"{path}: {problems}")
        if b.name == "chromium":
            # The whole window, at the phone's pixel ratio where it has one.
            b.driver.save_screenshot(path)
        else:
            with open(path, "wb") as f:
                f.write(b.screenshot())


def main():
    web_dir, out = sys.argv[1], sys.argv[2]
    server = browser.StaticServer(web_dir)
    try:
        shoot(server, os.path.join(out, "web.png"), engine="chromium", width=640, height=400)
        shoot(server, os.path.join(out, "web-firefox.png"), engine="firefox", width=640, height=400)
        shoot(server, os.path.join(out, "web-webkit.png"), engine="webkit", width=640, height=400)
        shoot(server, os.path.join(out, "web-phone.png"), engine="chromium", width=390, height=844, phone=True, pixel_ratio=2)
    finally:
        server.close()


if __name__ == "__main__":
    main()
