"""Every command in the README can be copied as it stands: inline code spans
stay on one line (a span broken across lines loses its second half when
copied from the raw file), and fenced blocks are closed.

Usage: check_readme.py README
"""

import re
import sys


def main():
    path = sys.argv[1]
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    failures = []
    fenced = None
    prose = []  # (line number, text) of the paragraph being read
    for number, line in enumerate(lines + [""], 1):
        if line.startswith("```"):
            fenced = None if fenced else number
            prose = []
            continue
        if fenced:
            continue
        if not line.strip():
            prose = []
            continue
        prose.append((number, line))
        # A span opened on an earlier line of the paragraph and closed on this one.
        text = "\n".join(t for _, t in prose)
        for span in re.finditer(r"(`+)(.+?)\1", text, re.S):
            if "\n" in span.group(2):
                first = prose[text[: span.start()].count("\n")][0]
                failures.append(f"{path}:{first}: `{span.group(2)}` is broken across lines")
        # Keep only what follows the last closed span, so each span is named once.
        if len(re.findall(r"`", text)) % 2 == 0:
            prose = []
    if fenced:
        failures.append(f"{path}:{fenced}: a fenced block is never closed")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("README commands: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
