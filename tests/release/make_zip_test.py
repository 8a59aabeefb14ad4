"""The release's zip writer gives the same bytes for the same files however
they were made: two folders holding the same names and contents, created in
opposite orders, with other dates and modes, zip to identical archives whose
entries are sorted by name, dated by SOURCE_DATE_EPOCH in UTC, with fixed
modes and no extra fields.

Usage: make_zip_test.py MAKE_ZIP
"""

import os
import subprocess
import sys
import tempfile
import time
import zipfile

EPOCH = 1700000000
# Names whose order differs from the order they are made in.
FILES = {
    "z.txt": b"last\n",
    "quibo.exe": b"MZ program",
    "b/inner.txt": b"inner\n",
    "a.txt": b"first\n",
    "m/n/deep.txt": b"deep\n",
    "A.TXT": b"capital\n",
    "b.txt": b"beside the folder b\n",
    "k.txt": b"",
}


def make(folder, names, mode, mtime):
    for name in names:
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(FILES[name])
        os.chmod(path, mode)
        os.utime(path, (mtime, mtime))


def listed_in_order(folder):
    names = []
    for parent, dirs, files in os.walk(folder):
        names += [os.path.relpath(os.path.join(parent, n), folder) for n in dirs + files]
    return names == sorted(names)


def main():
    make_zip = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        made = [os.path.join(scratch, "forward"), os.path.join(scratch, "backward")]
        make(made[0], list(FILES), 0o600, 1)
        make(made[1], list(reversed(FILES)), 0o775, int(time.time()))
        if all(listed_in_order(folder) for folder in made):
            failures.append("the file system lists both folders in name order: the case tests nothing")
        env = dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH), TZ="Asia/Tokyo")
        zips = []
        for folder in made:
            out = folder + ".zip"
            subprocess.run([sys.executable, make_zip, out, folder, "top"], env=env, check=True)
            with open(out, "rb") as f:
                zips.append(f.read())
        if zips[0] != zips[1]:
            failures.append("the two folders give zips that differ")

        folders = {"top/", "top/b/", "top/m/", "top/m/n/"}
        # Sorted by path, a folder by its name without the slash.
        wanted = sorted(folders | {"top/" + name for name in FILES}, key=lambda n: n.rstrip("/"))
        with zipfile.ZipFile(made[0] + ".zip") as z:
            names = [info.filename for info in z.infolist()]
            if names != wanted:
                failures.append(f"entries {names}, wanted {wanted}")
            date = time.gmtime(EPOCH)[:6]
            for info in z.infolist():
                mode = info.external_attr >> 16
                want = 0o40755 if info.filename in folders else 0o100755 if info.filename.endswith(".exe") else 0o100644
                if info.date_time != date:
                    failures.append(f"{info.filename} dated {info.date_time}, wanted {date}")
                if mode != want or info.create_system != 3:
                    failures.append(f"{info.filename} has mode {oct(mode)} (system {info.create_system}), wanted {oct(want)}")
                if info.extra:
                    failures.append(f"{info.filename} carries extra fields {info.extra!r}")
                if not info.filename.endswith("/") and z.read(info) != FILES[info.filename[len("top/"):]]:
                    failures.append(f"{info.filename} holds other contents")
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("zip writer: ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
