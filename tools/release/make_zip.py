"""Writes a zip of a folder that depends on nothing but the files' names and
contents: entries sorted by name under one top folder, each dated
SOURCE_DATE_EPOCH (in UTC), with fixed permissions and no extra fields.

Usage: make_zip.py ZIP FOLDER TOP   (TOP: the name of the folder inside the zip)
"""

import os
import sys
import time
import zipfile


def entry(name, date, mode):
    info = zipfile.ZipInfo(name, date_time=date)
    info.create_system = 3  # Unix, so that the permissions below are read
    info.external_attr = mode << 16
    folder = name.endswith("/")
    info.compress_type = zipfile.ZIP_STORED if folder else zipfile.ZIP_DEFLATED
    return info


def main():
    archive, folder, top = sys.argv[1:4]
    # Zip dates are local times without a zone: write the epoch's UTC one.
    date = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
    names = []
    for parent, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(parent, name)
            names.append(os.path.relpath(path, folder).replace(os.sep, "/"))
    with zipfile.ZipFile(archive, "w") as out:
        out.writestr(entry(top + "/", date, 0o40755), b"")
        for name in sorted(names):
            path = os.path.join(folder, name)
            if os.path.isdir(path):
                out.writestr(entry(f"{top}/{name}/", date, 0o40755), b"")
            else:
                # Only the Windows program is a program; nothing takes the build's modes.
                executable = name.endswith(".exe")
                with open(path, "rb") as f:
                    data = f.read()
                info = entry(f"{top}/{name}", date, 0o100755 if executable else 0o100644)
                out.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    main()
