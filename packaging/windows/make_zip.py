#!/usr/bin/python3
"""Makes a portable zip the same, byte for byte, whenever it is made from
the same files: one folder holding the files in the order given, every
entry dated at the given time, with a Windows zip's attributes (no owner,
no permissions of the build machine).

    make_zip.py ZIP SECONDS_SINCE_1970 FOLDER FILE...
"""

import sys
import time
import zipfile


def main():
    if len(sys.argv) < 5:
        sys.exit("usage: make_zip.py ZIP SECONDS_SINCE_1970 FOLDER FILE...")
    path, seconds, folder, files = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
    # A zip holds local times from 1980 on, with two-second steps: the time
    # in UTC, as the reproducible builds of other projects write it.
    stamp = time.gmtime(max(seconds, 315532800))
    date_time = (stamp.tm_year, stamp.tm_mon, stamp.tm_mday, stamp.tm_hour, stamp.tm_min,
                 stamp.tm_sec)
    with zipfile.ZipFile(path, "w") as archive:
        entry = zipfile.ZipInfo(folder + "/", date_time)
        entry.create_system = 0
        entry.external_attr = 0x10  # a folder, in MS-DOS's attributes
        archive.writestr(entry, b"")
        for name in files:
            with open(name, "rb") as file:
                data = file.read()
            entry = zipfile.ZipInfo(folder + "/" + name.rsplit("/", 1)[-1], date_time)
            entry.create_system = 0
            entry.external_attr = 0x20  # archive, as Windows marks a new file
            entry.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(entry, data, compresslevel=9)


if __name__ == "__main__":
    main()
