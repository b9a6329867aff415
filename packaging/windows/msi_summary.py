#!/usr/bin/python3
"""Sets what wixl writes anew on every run into an installer's summary
information: its times (creation, last saved, last printed) and its package
code (the revision number). The MSI is changed in place, byte for byte
where those values lie: the summary's stream keeps its size, so no other
byte of the compound file moves.

    msi_summary.py MSI SECONDS_SINCE_1970 PACKAGE_CODE

PACKAGE_CODE is a GUID in braces, as wixl writes one.
"""

import re
import struct
import sys

SIGNATURE = bytes.fromhex("d0cf11e0a1b11ae1")
END_OF_CHAIN = 0xFFFFFFFE
FREE_SECTOR = 0xFFFFFFFF
SUMMARY_STREAM = "\x05SummaryInformation"
# Property identifiers and types of the summary information property set.
PID_REVNUMBER = 9
VT_LPSTR = 30
VT_FILETIME = 64
# A FILETIME counts 100 ns from 1601-01-01.
FILETIME_1970 = 116444736000000000


class CompoundFile:
    """Just enough of the compound file format to find a stream's bytes."""

    def __init__(self, data):
        if data[:8] != SIGNATURE:
            raise ValueError("not a compound file")
        self.data = data
        self.sector_size = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_sector_size = 1 << struct.unpack_from("<H", data, 0x20)[0]
        (fat_sectors, self.first_directory, _, self.mini_cutoff, first_mini_fat,
         mini_fat_sectors, first_difat, difat_sectors) = struct.unpack_from("<IIIIIIII", data, 0x2C)
        difat = list(struct.unpack_from("<109I", data, 0x4C))
        sector = first_difat
        per_sector = self.sector_size // 4
        for _ in range(difat_sectors):
            entries = struct.unpack_from(f"<{per_sector}I", data, self.offset(sector))
            difat.extend(entries[:-1])
            sector = entries[-1]
        self.fat = []
        for sector in difat[:fat_sectors]:
            self.fat.extend(struct.unpack_from(f"<{per_sector}I", data, self.offset(sector)))
        self.mini_fat = []
        for sector in self.chain(first_mini_fat)[:mini_fat_sectors]:
            self.mini_fat.extend(struct.unpack_from(f"<{per_sector}I", data, self.offset(sector)))
        self.entries = self.read_directory()
        self.mini_stream = self.chain(self.entries[0][1])

    def offset(self, sector):
        return (sector + 1) * self.sector_size

    def chain(self, start, table=None):
        table = self.fat if table is None else table
        sectors = []
        while start not in (END_OF_CHAIN, FREE_SECTOR):
            if len(sectors) > len(table):
                raise ValueError("a sector chain loops")
            sectors.append(start)
            start = table[start]
        return sectors

    def read_directory(self):
        entries = []
        for sector in self.chain(self.first_directory):
            base = self.offset(sector)
            for i in range(self.sector_size // 128):
                entry = base + i * 128
                name_length = struct.unpack_from("<H", self.data, entry + 64)[0]
                name = self.data[entry:entry + max(name_length - 2, 0)].decode("utf-16-le")
                start, size = struct.unpack_from("<II", self.data, entry + 116)
                entries.append((name, start, size))
        return entries

    def stream_offsets(self, name):
        """The file offset of each byte of the stream of that name."""
        for entry_name, start, size in self.entries[1:]:
            if entry_name != name:
                continue
            if size < self.mini_cutoff:
                offsets = []
                per_sector = self.sector_size // self.mini_sector_size
                for mini in self.chain(start, self.mini_fat):
                    sector = self.mini_stream[mini // per_sector]
                    base = self.offset(sector) + (mini % per_sector) * self.mini_sector_size
                    offsets.extend(range(base, base + self.mini_sector_size))
            else:
                offsets = [self.offset(sector) + i for sector in self.chain(start)
                           for i in range(self.sector_size)]
            return offsets[:size]
        raise ValueError(f"no stream {name!r}")


def patched_summary(stream, filetime, package_code):
    """The summary information property set with its times and revision
    number replaced."""
    stream = bytearray(stream)
    (section_offset,) = struct.unpack_from("<I", stream, 44)
    _, count = struct.unpack_from("<II", stream, section_offset)
    for i in range(count):
        pid, offset = struct.unpack_from("<II", stream, section_offset + 8 + 8 * i)
        value = section_offset + offset
        (kind,) = struct.unpack_from("<I", stream, value)
        if kind == VT_FILETIME:
            struct.pack_into("<Q", stream, value + 4, filetime)
        elif pid == PID_REVNUMBER and kind == VT_LPSTR:
            (length,) = struct.unpack_from("<I", stream, value + 4)
            code = package_code.encode("ascii") + b"\0"
            if len(code) != length:
                raise ValueError("the package code is not as long as the one it replaces")
            stream[value + 8:value + 8 + length] = code
    return bytes(stream)


def main():
    if len(sys.argv) != 4 or not re.fullmatch(r"\{[0-9A-F-]{36}\}", sys.argv[3]):
        sys.exit("usage: msi_summary.py MSI SECONDS_SINCE_1970 {PACKAGE-CODE}")
    path, seconds, package_code = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, "rb") as file:
        data = bytearray(file.read())
    offsets = CompoundFile(bytes(data)).stream_offsets(SUMMARY_STREAM)
    stream = bytes(data[i] for i in offsets)
    patched = patched_summary(stream, FILETIME_1970 + seconds * 10_000_000, package_code)
    for i, byte in zip(offsets, patched):
        data[i] = byte
    with open(path, "wb") as file:
        file.write(data)


if __name__ == "__main__":
    main()
