#!/usr/bin/python3
"""Rewrites a zip so that the same files always give the same bytes: entries
in name order, each with the one time given, the permissions 0644 (0755 for
a folder), and none of the owner, group, access and change times that an
archiver takes from the build's disk.

    reproducible_zip.py ZIP SECONDS_SINCE_1970
"""

import sys
import time
import zipfile


def main():
    path, seconds = sys.argv[1], int(sys.argv[2])
    # A zip's times are local times from 1980 on, with even seconds.
    stamp = time.gmtime(max(seconds, 315532800))
    when = stamp[:5] + (stamp[5] // 2 * 2,)
    with zipfile.ZipFile(path) as archive:
        entries = [(info.filename, info.is_dir(), b"" if info.is_dir() else archive.read(info))
                   for info in archive.infolist()]
    with zipfile.ZipFile(path, "w") as archive:
        for name, folder, data in sorted(entries):
            info = zipfile.ZipInfo(name, when)
            info.create_system = 3  # Unix, whose permissions these are
            info.external_attr = ((0o40755 if folder else 0o100644) << 16) | (0x10 if folder else 0)
            info.compress_type = zipfile.ZIP_STORED if folder else zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)


if __name__ == "__main__":
    main()
