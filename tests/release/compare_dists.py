"""Compares two release folders file by file, byte for byte. Where two
artefacts differ it opens both archives (deb, zip, tar, gzip, nested) and
names the first member that differs and how: its contents or which of its
dates, modes or owners.

Usage: compare_dists.py DIST_A DIST_B   (status 1 when anything differs)
"""

import gzip
import io
import lzma
import os
import sys
import tarfile
import zipfile


def first_byte_difference(a, b):
    for k, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return k
    return min(len(a), len(b))


def ar_members(data):
    """The members of an ar archive (a .deb) as (name, header, contents)."""
    if not data.startswith(b"!<arch>\n"):
        raise ValueError("not an ar archive")
    members, pos = [], 8
    while pos < len(data):
        header = data[pos : pos + 60]
        name = header[:16].decode().strip().rstrip("/")
        size = int(header[48:58])
        members.append((name, header, data[pos + 60 : pos + 60 + size]))
        pos += 60 + size + (size % 2)
    return members


def tar_members(data):
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        result = []
        for m in tar.getmembers():
            contents = tar.extractfile(m).read() if m.isfile() else b""
            meta = {
                "type": m.type, "mode": oct(m.mode), "mtime": m.mtime, "uid": m.uid, "gid": m.gid,
                "uname": m.uname, "gname": m.gname, "link": m.linkname, "pax": m.pax_headers,
            }
            result.append((m.name, meta, contents))
        return result


def zip_members(data):
    with zipfile.ZipFile(io.BytesIO(data)) as z:
        result = []
        for i in z.infolist():
            meta = {
                "date": i.date_time, "mode": oct(i.external_attr >> 16), "system": i.create_system,
                "method": i.compress_type, "extra": i.extra, "comment": i.comment,
            }
            result.append((i.filename, meta, z.read(i)))
        return result


def members(name, data):
    """The members of an archive, or None when it is not one."""
    if name.endswith(".deb"):
        # The size follows the contents; the other fields are the member's own.
        return [(n, {"mtime": h[16:28].strip(), "owner": h[28:40].split(), "mode": h[40:48].strip()}, c)
                for n, h, c in ar_members(data)]
    if name.endswith(".zip"):
        return zip_members(data)
    if name.endswith((".tar", ".tar.gz", ".tar.xz", ".tgz")):
        return tar_members(data)
    if name.endswith(".gz"):
        return [(name[:-3], {}, gzip.decompress(data))]
    if name.endswith(".xz"):
        return [(name[:-3], {}, lzma.decompress(data))]
    return None


def explain(path, a, b):
    """Why two different byte strings named `path` differ, as one line."""
    try:
        ma, mb = members(path, a), members(path, b)
    except (ValueError, OSError, EOFError, tarfile.TarError, zipfile.BadZipFile, lzma.LZMAError) as e:
        ma = mb = None
        note = f" (unreadable as an archive: {e})"
    else:
        note = ""
    if ma is None or mb is None:
        return f"{path}: contents differ from byte {first_byte_difference(a, b)}{note}"
    names_a, names_b = [m[0] for m in ma], [m[0] for m in mb]
    for (na, meta_a, ca), (nb, meta_b, cb) in zip(ma, mb):
        if na != nb:
            return f"{path}: members differ in name or order: {na} / {nb}"
        inner = f"{path}: {na}"
        for key in meta_a:
            if meta_a[key] != meta_b[key]:
                return f"{inner}: {key} differs: {meta_a[key]!r} / {meta_b[key]!r}"
        if ca != cb:
            return explain(inner, ca, cb)
    if names_a != names_b:
        return f"{path}: members differ: only in one: {sorted(set(names_a) ^ set(names_b)) or 'counts'}"
    return f"{path}: every member is the same, the archive's framing differs from byte {first_byte_difference(a, b)}"


def main():
    dist_a, dist_b = sys.argv[1:3]
    names = sorted(set(os.listdir(dist_a)) | set(os.listdir(dist_b)))
    status = 0
    for name in names:
        pa, pb = os.path.join(dist_a, name), os.path.join(dist_b, name)
        if not (os.path.exists(pa) and os.path.exists(pb)):
            print(f"DIFFERS: {name} is in one release only")
            status = 1
            continue
        with open(pa, "rb") as f:
            a = f.read()
        with open(pb, "rb") as f:
            b = f.read()
        if a == b:
            print(f"same: {name} ({len(a)} bytes)")
        else:
            print(f"DIFFERS: {explain(name, a, b)}")
            status = 1
    if not names:
        print("DIFFERS: both releases are empty")
        status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
