"""Serves an unpacked web release from a local HTTP server, as a static host
would, and opens its index.html in headless Chromium: the page must show the
calculator's display and keys, answer a digit key in the display (so the
module runs), and do so without a script error; its web app manifest must
carry the release's version. Saves a screenshot.

Usage: check_web_page.py FOLDER VERSION SCREENSHOT.png
"""

import html.parser
import json
import os
import sys
import time

from selenium.webdriver.common.by import By

# The browser tests' own Chromium and static server.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
import browser  # noqa: E402

# The display and a key of each kind, by the names the page gives them.
CONTROLS = ["txt0", "cmd7", "cmdEq", "lblM"]
TIMEOUT_SECONDS = 30


class ManifestLink(html.parser.HTMLParser):
    href = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "link" and a.get("rel") == "manifest":
            self.href = a.get("href")


def manifest_version(folder):
    link = ManifestLink()
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        link.feed(f.read())
    if not link.href:
        return None, "index.html links no web app manifest"
    with open(os.path.join(folder, link.href), encoding="utf-8") as f:
        return json.load(f).get("version"), link.href


def main():
    folder, version, screenshot = sys.argv[1:4]
    failures = []
    found, where = manifest_version(folder)
    if found != version:
        failures.append(f"the manifest ({where}) gives version {found!r}, not {version}")

    server = browser.StaticServer(folder)
    url = server.url + "index.html"
    chromium = browser.Browser(width=800, height=700)
    driver = chromium.driver
    try:
        driver.get(url)
        missing = CONTROLS
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while missing and time.monotonic() < deadline:
            missing = [c for c in CONTROLS
                       if not any(e.is_displayed() for e in driver.find_elements(By.ID, c))]
            time.sleep(0.2)
        if missing:
            failures.append(f"{url} shows no {', '.join(missing)} after {TIMEOUT_SECONDS} s")
        else:
            driver.find_element(By.ID, "cmd7").click()
            display = driver.find_element(By.ID, "txt0")
            deadline = time.monotonic() + TIMEOUT_SECONDS
            while display.get_attribute("value") != "7" and time.monotonic() < deadline:
                time.sleep(0.1)
            if display.get_attribute("value") != "7":
                failures.append(f"key 7 left the display at {display.get_attribute('value')!r}")
        driver.save_screenshot(screenshot)
        errors = [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
        failures += [f"browser console: {e}" for e in errors]
    finally:
        chromium.close()
        server.close()
    for failure in failures:
        print(f"FAIL: {failure}")
    if not failures:
        print(f"web page: ok ({url}, screenshot {screenshot})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
