#!/usr/bin/env python3
"""Lighthouse's mobile audit of the page (its default: a phone's screen,
slow 4G and a 4x slower CPU, simulated), over Debian's Chromium: the score of
each category and what costs points.
Lighthouse comes from npm into build/npm (tools/install-deps.sh bench).
Usage: lighthouse.py WEB_DIR"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))

import browser  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LIGHTHOUSE = os.path.join(ROOT, "build", "npm", "node_modules", ".bin", "lighthouse")


def main():
    server = browser.StaticServer(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "report.json")
        flags = "--headless --disable-gpu" + (" --no-sandbox" if os.geteuid() == 0 else "")
        try:
            subprocess.run([LIGHTHOUSE, server.url, "--quiet", f"--chrome-flags={flags}", "--output=json",
                            f"--output-path={report}",
                            "--only-categories=performance,accessibility,best-practices,seo"],
                           env=dict(os.environ, CHROME_PATH=browser.CHROMIUM), check=True)
        finally:
            server.close()
        with open(report, encoding="utf-8") as f:
            result = json.load(f)
    print(f"Lighthouse {result['lighthouseVersion']}, {result['environment']['hostUserAgent']}")
    print()
    print("| category | score | short of full marks |")
    print("|---|---|---|")
    for name, category in result["categories"].items():
        short = [f"{ref['id']} {result['audits'][ref['id']]['score']}" for ref in category["auditRefs"]
                 if ref.get("weight", 0) > 0 and result["audits"][ref["id"]].get("score") not in (None, 1)]
        print(f"| {name} | {round(category['score'] * 100)} | {', '.join(short) or '-'} |")
    audits = result["audits"]
    print()
    print("Simulated: " + ", ".join(f"{audits[k]['title']} {audits[k]['displayValue']}" for k in (
        "first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift")))


if __name__ == "__main__":
    main()
