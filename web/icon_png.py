#!/usr/bin/python3
"""Writes the program's icon (the XPM drawing MAINICON is made from) as a PNG
of a given size for the web app's manifest. The drawing is pixel art, so it
is only enlarged by whole factors, each source pixel becoming a square block:
no new colours, no blur.

    icon_png.py ICON.xpm SIZE OUTPUT.png
"""

import re
import struct
import sys
import zlib


def read_xpm(path):
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, rest = line[:per_pixel], line[per_pixel:].split()
        value = rest[rest.index("c") + 1]
        palette[key] = None if value.lower() == "none" else bytes.fromhex(value.lstrip("#"))
    rows = strings[1 + colours:1 + colours + height]
    if len(rows) != height or any(len(row) != width * per_pixel for row in rows):
        raise ValueError(f"{path}: the pixels do not match the {width}x{height} size")
    return width, [[palette[row[i:i + per_pixel]] for i in range(0, len(row), per_pixel)]
                   for row in rows]


def chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: icon_png.py ICON.xpm SIZE OUTPUT.png")
    width, pixels = read_xpm(sys.argv[1])
    size = int(sys.argv[2])
    if size <= 0 or size % width != 0:
        sys.exit(f"icon_png.py: {size} is not a whole multiple of the {width}x{width} icon")
    factor = size // width
    raw = bytearray()
    for row in pixels:
        line = b"".join((p + b"\xff" if p is not None else b"\0\0\0\0") * factor for p in row)
        raw += (b"\0" + line) * factor
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(sys.argv[3], "wb") as out:
        out.write(png)


if __name__ == "__main__":
    main()
