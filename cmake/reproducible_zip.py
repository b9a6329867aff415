#!/usr/bin/python3
"""Writes a zip that is the same, byte for byte, whenever it is made from the
same files: the entries in name order, each dated at the one time given,
deflated at level 9, with none of the owner, group, permissions, access and
change times that an archiver takes from the build's disk.

    reproducible_zip.py [--windows] ZIP SECONDS_SINCE_1970 FOLDER FILE...
        makes ZIP of one folder FOLDER holding the FILEs (by their names)
    reproducible_zip.py [--windows] ZIP SECONDS_SINCE_1970
        rewrites the zip ZIP, which another archiver made, in place

The entries carry Unix permissions (0644, a folder 0755) or, with --windows,
a Windows zip's attributes (a folder, or a file to archive) and no
permissions.
"""

import sys
import time
import zipfile


def entry(name, folder, when, windows):
    info = zipfile.ZipInfo(name, when)
    if windows:
        info.create_system = 0  # MS-DOS's attributes only
        info.external_attr = 0x10 if folder else 0x20
    else:
        info.create_system = 3  # Unix, whose permissions these are
        info.external_attr = ((0o40755 if folder else 0o100644) << 16) | (0x10 if folder else 0)
    info.compress_type = zipfile.ZIP_STORED if folder else zipfile.ZIP_DEFLATED
    return info


def main(arguments):
    windows = arguments[:1] == ["--windows"]
    if windows:
        arguments = arguments[1:]
    if len(arguments) == 3 or len(arguments) < 2 or not arguments[1].isdigit():
        sys.exit(__doc__)
    path, seconds = arguments[0], int(arguments[1])
    if len(arguments) > 2:
        folder, files = arguments[2].rstrip("/"), arguments[3:]
        entries = [(folder + "/", b"")]
        for name in files:
            with open(name, "rb") as file:
                entries.append((folder + "/" + name.rsplit("/", 1)[-1], file.read()))
    else:
        with zipfile.ZipFile(path) as archive:
            entries = [(info.filename, b"" if info.is_dir() else archive.read(info))
                       for info in archive.infolist()]
    names = [name for name, _ in entries]
    if len(set(names)) != len(names):
        sys.exit(f"reproducible_zip.py: a name twice in {path}")
    # A zip holds local times from 1980 on, in two-second steps: the time in
    # UTC, as the reproducible builds of other projects write it.
    stamp = time.gmtime(max(seconds, 315532800))
    when = stamp[:5] + (stamp[5] // 2 * 2,)
    with zipfile.ZipFile(path, "w") as archive:
        for name, data in sorted(entries):
            archive.writestr(entry(name, name.endswith("/"), when, windows), data,
                             compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1:])
