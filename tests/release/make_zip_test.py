"""The release's zip writer, on a small folder whose files are made out of
order: entries sorted by name under the top folder, folders before what they
hold, the exe alone executable, every entry dated SOURCE_DATE_EPOCH in UTC,
no extra fields, and the same bytes from a second run in another zone."""

import os
import subprocess
import sys
import tempfile
import zipfile

MAKE_ZIP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "release", "make_zip.py")
EPOCH = 1798761600  # 2027-01-01 00:00:00 UTC
# Made in this order: a walk lists a folder's subfolders before its files,
# and a file system may list either in any order.
MADE = ["z/b.txt", "z/a.txt", "quibo.exe", "README.txt", "LICENSE.txt", "a.txt"]
EXPECTED = [
    ("w/", 0o40755),
    ("w/LICENSE.txt", 0o100644),
    ("w/README.txt", 0o100644),
    ("w/a.txt", 0o100644),
    ("w/quibo.exe", 0o100755),
    ("w/z/", 0o40755),
    ("w/z/a.txt", 0o100644),
    ("w/z/b.txt", 0o100644),
]


def make(folder, archive, zone):
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH), TZ=zone)
    subprocess.run([sys.executable, MAKE_ZIP, archive, folder, "w"], check=True, env=env)
    with open(archive, "rb") as f:
        return f.read()


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        folder = os.path.join(tmp, "in")
        for name in MADE:
            path = os.path.join(folder, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(name.encode())
            os.chmod(path, 0o777 if name.endswith(".txt") else 0o600)
        first = make(folder, os.path.join(tmp, "1.zip"), "UTC")
        second = make(folder, os.path.join(tmp, "2.zip"), "Asia/Tokyo")
        if first != second:
            failures.append("a second run in another zone wrote other bytes")
        with zipfile.ZipFile(os.path.join(tmp, "1.zip")) as z:
            infos = z.infolist()
            got = [(i.filename, i.external_attr >> 16) for i in infos]
            if got != EXPECTED:
                show = lambda entries: ", ".join(f"{n} {m:o}" for n, m in entries)  # noqa: E731
                failures.append(f"entries and modes: {show(got)}; wanted: {show(EXPECTED)}")
            for i in infos:
                if i.date_time != (2027, 1, 1, 0, 0, 0) or i.extra or i.create_system != 3:
                    failures.append(f"{i.filename}: date {i.date_time}, extra {i.extra!r}, system {i.create_system}")
                if not i.filename.endswith("/") and z.read(i) != i.filename[2:].encode():
                    failures.append(f"{i.filename}: contents differ")
    for failure in failures:
        print("FAIL:", failure)
    print("make_zip: ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
