#!/usr/bin/env python3
"""Writes link_hand.cur from the pixel map in link_hand.txt.

ImageMagick saves .cur files with the icon type (1), which windres refuses,
so the cursor file is put together here byte by byte: ICONDIR type 2, one
ICONDIRENTRY carrying the hot spot, then a 32-bit BGRA DIB followed by the
1-bit AND mask (BITMAPINFOHEADER height counts both, so it is 64).
Standard library only.
"""
import struct
import sys

SIZE = 32
HOT_X, HOT_Y = 5, 0


def load_map(path):
    rows = []
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("#") and line[1:2] == " ":
                continue  # comment line
            rows.append(line.ljust(SIZE)[:SIZE])
    rows = rows[:SIZE]
    while len(rows) < SIZE:
        rows.append(" " * SIZE)
    return rows


def build(rows):
    xor = bytearray()
    mask = bytearray()
    # DIB rows run bottom-up.
    for row in reversed(rows):
        bits = 0
        for x, ch in enumerate(row):
            if ch == "#":
                xor += bytes((0, 0, 0, 255))
            elif ch == ".":
                xor += bytes((255, 255, 255, 255))
            else:
                xor += bytes((0, 0, 0, 0))
                bits |= 1 << (31 - x)  # AND bit set = screen shows through
        mask += struct.pack(">I", bits)  # 32 px = 4 bytes, already DWORD aligned
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOT_X, HOT_Y,
                        len(image), 6 + 16)
    return icondir + entry + image


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_cursor.py link_hand.txt out.cur")
    rows = load_map(sys.argv[1])
    if rows[HOT_Y][HOT_X] != "#":
        sys.exit("hot spot is not on the fingertip outline")
    with open(sys.argv[2], "wb") as f:
        f.write(build(rows))


if __name__ == "__main__":
    main()
