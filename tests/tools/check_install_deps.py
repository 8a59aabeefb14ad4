"""Every program a check of the tests looks for, and skips itself without, is
in a package that tools/install-deps.sh installs for the tests: on a machine
without it the check would report itself skipped, not failed.
Usage: check_install_deps.py SOURCE_DIR"""

import os
import re
import sys


def test_packages(script):
    """The packages `install-deps.sh test` asks for."""
    groups = dict(re.findall(r'^(\w+)="([^"]*)"', script, re.M))
    chosen = re.search(r'^test\) packages="\$packages ([^"]*)"', script, re.M).group(1)

    def expand(text):
        return {p for word in text.split()
                for p in (expand(groups[word[1:]]) if word.startswith("$") else {word})}

    return expand("$run " + chosen)


def main():
    root = sys.argv[1]
    script = open(os.path.join(root, "tools", "install-deps.sh"), encoding="utf-8").read()
    installed = test_packages(script)
    cmake = open(os.path.join(root, "tests", "CMakeLists.txt"), encoding="utf-8").read()
    # DOC "program (package)", or "program" where the package has its name.
    docs = re.findall(r'find_program\(\w+ [^)]*?DOC "([^"]+)"\)', cmake, re.S)
    missing = []
    for doc in docs:
        named = re.fullmatch(r"(\S+)(?: \((\S+)\))?", doc)
        package = named.group(2) or named.group(1)
        if package not in installed:
            missing.append(f"{doc}: {package} is not in install-deps.sh's test group")
    if len(docs) < 10:
        missing.append(f"only {len(docs)} programs found in tests/CMakeLists.txt")
    for line in missing:
        print("FAIL:", line)
    print(f"install-deps: {len(docs)} programs, ok" if not missing else f"{len(missing)} failures")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
