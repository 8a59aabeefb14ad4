#!/usr/bin/env python3
"""Compiles the Windows resource script with the MinGW resource compiler and
checks the compiled version record and icon, and the .ico file itself.
Usage: check_windows_resources.py RESOURCE_DIR WINDRES"""
import os
import struct
import subprocess
import sys
import tempfile

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def read_id(data, pos):
    if struct.unpack_from("<H", data, pos)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def resources(data):
    pos = 0
    while pos < len(data):
        size, header = struct.unpack_from("<II", data, pos)
        kind, p = read_id(data, pos + 8)
        name, p = read_id(data, p)
        p = (p + 3) & ~3
        language = struct.unpack_from("<H", data, p + 6)[0]
        body = data[pos + header:pos + header + size]
        if size:
            yield kind, name, language, body
        pos = (pos + header + size + 3) & ~3


def version_node(data, pos):
    """One node of the version tree: (key, value bytes, is_text, children)."""
    length, value_length, is_text = struct.unpack_from("<HHH", data, pos)
    end = pos + length
    p = pos + 6
    key_end = p
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[p:key_end].decode("utf-16-le")
    p = (key_end + 2 + 3) & ~3
    value_size = value_length * 2 if is_text else value_length
    value = data[p:p + value_size]
    p = (p + value_size + 3) & ~3
    children = []
    while p < end:
        child, p = version_node(data, p)
        children.append(child)
    return (key, value, is_text, children), (end + 3) & ~3


def check_version(body):
    (key, fixed, _, children), _ = version_node(body, 0)
    check(key == "VS_VERSION_INFO", f"root key {key!r}")
    fields = struct.unpack_from("<13I", fixed)
    check(fields[0] == 0xFEEF04BD, "fixed info signature")
    check(fields[2:6] == (0x10000, 0, 0x10000, 0), f"fixed versions {fields[2:6]}")
    check(fields[7] == 0, "file flags")
    check(fields[8] == 0x4, f"file system {fields[8]:#x}")
    check(fields[9] == 0x1, "file type application")
    blocks = {c[0]: c for c in children}
    strings = blocks["StringFileInfo"][3]
    check([t[0] for t in strings] == ["041104B0"], f"string tables {[t[0] for t in strings]}")
    values = {c[0]: c[1].decode("utf-16-le").rstrip("\0") for c in strings[0][3]}
    expected = {
        "FileDescription": "ｍ（・＿・）ｍ",
        "ProductName": "QUIBO電卓",
        "FileVersion": "1.00",
        "ProductVersion": "1.00",
        "InternalName": "quibo",
        "OriginalFilename": "quibo.exe",
    }
    check(values == expected, f"string values {values}")
    translation = blocks["VarFileInfo"][3][0]
    check(translation[0] == "Translation", "translation key")
    check(struct.unpack("<HH", translation[1]) == (0x0411, 1200),
          f"translation {struct.unpack('<HH', translation[1])}")


def check_ico(path):
    data = open(path, "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    check((reserved, kind, count) == (0, 1, 3), f"ico header {(reserved, kind, count)}")
    seen = []
    for k in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * k)
        header = struct.unpack_from("<IiiHH", data, offset)
        check(header[0] == 40 and header[1] == w and header[2] == 2 * h and header[4] == bits,
              f"image {k} bitmap header {header}")
        check(offset + size <= len(data), f"image {k} lies outside the file")
        seen.append((w, h, colours, bits))
    check(seen == [(32, 32, 2, 1), (32, 32, 16, 4), (16, 16, 16, 4)], f"ico images {seen}")


def main():
    folder, windres = sys.argv[1], sys.argv[2]
    check_ico(os.path.join(folder, "quibo.ico"))
    with tempfile.TemporaryDirectory() as temp:
        res = os.path.join(temp, "quibo.res")
        subprocess.run([windres, "--preprocessor=cpp", "--preprocessor-arg=-xc",
                        "--preprocessor-arg=-DRC_INVOKED", "-c", "65001", "-O", "res",
                        "-I", folder, "-i", os.path.join(folder, "quibo.rc"), "-o", res],
                       check=True)
        data = open(res, "rb").read()
    found = list(resources(data))
    versions = [r for r in found if r[0] == RT_VERSION]
    check(len(versions) == 1, f"{len(versions)} version records")
    if versions:
        check(versions[0][2] == 0x0411, f"version record language {versions[0][2]:#x}")
        check_version(versions[0][3])
    groups = [r for r in found if r[0] == RT_GROUP_ICON]
    check(len(groups) == 1 and struct.unpack_from("<HHH", groups[0][3])[2] == 3,
          "one icon group with three images")
    check(len([r for r in found if r[0] == RT_ICON]) == 3, "three icon images")
    for f in failures:
        print("FAIL:", f)
    print("windows resources:", "failed" if failures else "ok")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
