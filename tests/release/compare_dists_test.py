"""The release comparison names the member that differs, and how, inside a
zip, a tar.gz and a .deb (an ar archive with tarballs inside), and finds
identical releases identical."""

import gzip
import io
import os
import subprocess
import sys
import tarfile
import tempfile
import zipfile

COMPARE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "compare_dists.py")


def zip_of(members):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data, date in members:
            z.writestr(zipfile.ZipInfo(name, date_time=date), data)
    return out.getvalue()


def tar_gz_of(members):
    raw = io.BytesIO()
    with tarfile.open(fileobj=raw, mode="w") as t:
        for name, data, mtime in members:
            info = tarfile.TarInfo(name)
            info.size, info.mtime = len(data), mtime
            t.addfile(info, io.BytesIO(data))
    return gzip.compress(raw.getvalue(), mtime=0)


def ar_of(members):
    out = b"!<arch>\n"
    for name, data in members:
        out += f"{name:<16}{0:<12}{0:<6}{0:<6}{'100644':<8}{len(data):<10}`\n".encode() + data
        if len(data) % 2:
            out += b"\n"
    return out


def deb_of(data_members):
    return ar_of([("debian-binary", b"2.0\n"), ("data.tar.gz", tar_gz_of(data_members))])


DATE = (2026, 12, 20, 0, 0, 0)
CASES = [
    # (file, artefact in release a, in release b, what the report must say)
    ("w.zip", zip_of([("w/a.txt", b"a", DATE), ("w/b.exe", b"b", DATE)]),
     zip_of([("w/a.txt", b"a", DATE), ("w/b.exe", b"B", DATE)]), "w.zip: w/b.exe: contents differ"),
    ("w.zip", zip_of([("w/a.txt", b"a", DATE), ("w/b.exe", b"b", DATE)]),
     zip_of([("w/a.txt", b"a", (2026, 12, 20, 9, 0, 0)), ("w/b.exe", b"b", DATE)]), "w.zip: w/a.txt: date differs"),
    ("s.tar.gz", tar_gz_of([("s/x", b"x", 5), ("s/y", b"y", 5)]),
     tar_gz_of([("s/x", b"x", 5), ("s/y", b"y", 6)]), "s.tar.gz: s/y: mtime differs"),
    ("p.deb", deb_of([("./usr/bin/p", b"same", 5), ("./usr/share/doc/p/changelog.gz", gzip.compress(b"1", mtime=0), 5)]),
     deb_of([("./usr/bin/p", b"same", 5), ("./usr/share/doc/p/changelog.gz", gzip.compress(b"1", mtime=7), 5)]),
     "p.deb: data.tar.gz: ./usr/share/doc/p/changelog.gz: every member is the same, the archive's framing differs"),
    ("p.deb", deb_of([("./usr/bin/p", b"ab", 5)]), deb_of([("./usr/bin/p", b"ac", 5)]),
     "p.deb: data.tar.gz: ./usr/bin/p: contents differ from byte 1"),
]


def compare(files_a, files_b):
    with tempfile.TemporaryDirectory() as tmp:
        for side, files in (("a", files_a), ("b", files_b)):
            os.mkdir(os.path.join(tmp, side))
            for name, data in files.items():
                with open(os.path.join(tmp, side, name), "wb") as f:
                    f.write(data)
        run = subprocess.run([sys.executable, COMPARE, os.path.join(tmp, "a"), os.path.join(tmp, "b")],
                             capture_output=True, text=True)
        return run.returncode, run.stdout


def main():
    failures = 0
    for name, a, b, expected in CASES:
        status, out = compare({name: a, "same.txt": b"s"}, {name: b, "same.txt": b"s"})
        if status != 1 or f"DIFFERS: {expected}" not in out or "same: same.txt" not in out:
            print(f"FAIL: {expected!r} not reported (status {status}):\n{out}")
            failures += 1
    status, out = compare({n: a for n, a, _, _ in CASES}, {n: a for n, a, _, _ in CASES})
    if status != 0 or "DIFFERS" in out:
        print(f"FAIL: identical releases reported different:\n{out}")
        failures += 1
    status, out = compare({"only-a.zip": b"x"}, {})
    if status != 1 or "only-a.zip is in one release only" not in out:
        print(f"FAIL: a missing artefact not reported:\n{out}")
        failures += 1
    print("compare_dists: ok" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
