#!/usr/bin/env python3
"""Writes link_hand.cur from the pixel map in link_hand.txt.

ImageMagick saves .cur files with the icon type (1), which windres refuses,
so the cursor file is put together here byte by byte: ICONDIR type 2, one
ICONDIRENTRY per size carrying its hot spot, then for each size a 32-bit BGRA
DIB followed by the 1-bit AND mask (BITMAPINFOHEADER height counts both).
The map is drawn for 32 px; the larger sizes (one per display scale given,
32 px times the scale) resample it pixel by pixel.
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


def scaled(rows, size):
    """The map resampled to size x size, each pixel from the one under its centre."""
    return ["".join(rows[(2 * y + 1) * SIZE // (2 * size)][(2 * x + 1) * SIZE // (2 * size)]
                    for x in range(size)) for y in range(size)]


def hot_spot(size):
    """The first pixel of the resampled fingertip row that comes from the hot spot."""
    x = next(x for x in range(size) if (2 * x + 1) * SIZE // (2 * size) == HOT_X)
    return x, HOT_Y * size // SIZE


def image(rows):
    size = len(rows)
    stride = (size + 31) // 32 * 4  # mask rows are DWORD aligned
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
                bits |= 1 << (stride * 8 - 1 - x)  # AND bit set = screen shows through
        mask += bits.to_bytes(stride, "big")
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def build(rows, scales):
    sizes = [SIZE * scale // 100 for scale in scales]
    images = [image(scaled(rows, size)) for size in sizes]
    out = struct.pack("<HHH", 0, 2, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        hx, hy = hot_spot(size)
        out += struct.pack("<BBBBHHII", size, size, 0, 0, hx, hy, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: make_cursor.py link_hand.txt out.cur SCALE...")
    rows = load_map(sys.argv[1])
    if rows[HOT_Y][HOT_X] != "#":
        sys.exit("hot spot is not on the fingertip outline")
    with open(sys.argv[2], "wb") as f:
        f.write(build(rows, [int(scale) for scale in sys.argv[3:]]))


if __name__ == "__main__":
    main()
