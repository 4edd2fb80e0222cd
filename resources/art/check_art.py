#!/usr/bin/env python3
"""Checks the rendered art in resources/ (called at the end of draw.sh).

Every check runs for each display scale (100% name.bmp, 125% name_125.bmp ...):
- BMPs: 24-bit, BITMAPINFOHEADER, uncompressed, no colour table, right size,
  window white in the corners (draw.sh already refused any pure white that
  is not transparent background before flattening).
- Buttons: every face has white corners; pressed and hover differ from normal.
- app.ico: 16, 20, 24, 32, 40, 48, 64 and 256.
- link_hand.cur: cursor type 2, 32x32 and its scaled sizes, hot spot on the
  fingertip, DIBs of twice their height.
- banner.jpg: baseline JPEG with a JFIF header, 663x119 and scaled.
Standard library only. Exits non-zero on the first group of failures.
"""
import math
import os
import struct
import sys

SCALES = [100, 125, 150, 200]

WHITE = (255, 255, 255)

BUTTONS = ["btn_add_folder", "btn_add_file", "btn_show", "btn_hide",
           "btn_remove", "btn_backup", "btn_show_off", "btn_hide_off",
           "btn_remove_off", "btn_backup_off"]
# Name: size at 100%, and the scales it is drawn at.
PICTURES = {"pic_footer_band": ((646, 45), SCALES),
            "pic_footer_badge": ((50, 49), SCALES),
            "pic_globe": ((30, 32), SCALES),
            "pic_message": ((32, 31), [100]),
            "pic_password": ((49, 56), [100])}

errors = []


def scaled_name(name, scale, ext):
    return f"{name}.{ext}" if scale == 100 else f"{name}_{scale}.{ext}"


def scaled_size(size, scale):
    """The size draw.sh renders `size` at (rsvg-convert rounds up)."""
    return math.ceil(size * scale / 100 - 1e-9)


def fail(msg):
    errors.append(msg)


def read_bmp(path, want_w, want_h):
    data = open(path, "rb").read()
    name = os.path.basename(path)
    if data[:2] != b"BM":
        fail(f"{name}: not a BMP")
        return None
    offset, = struct.unpack_from("<I", data, 10)
    (hsize, w, h, planes, bpp, comp, _isize, _xr, _yr, used,
     _imp) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    if hsize != 40:
        fail(f"{name}: info header is {hsize} bytes, want 40")
    if bpp != 24 or comp != 0 or used != 0 or offset != 54 or planes != 1:
        fail(f"{name}: bpp={bpp} compression={comp} colours={used} "
             f"offset={offset}, want 24-bit uncompressed, no colour table")
        return None
    if (w, abs(h)) != (want_w, want_h):
        fail(f"{name}: {w}x{abs(h)}, want {want_w}x{want_h}")
        return None
    stride = (w * 3 + 3) & ~3
    px = []
    for y in range(abs(h)):
        row = (abs(h) - 1 - y) if h > 0 else y
        base = offset + row * stride
        line = []
        for x in range(w):
            b, g, r = data[base + 3 * x: base + 3 * x + 3]
            line.append((r, g, b))
        px.append(line)
    return px


def check_buttons(res):
    for name in BUTTONS:
        for scale in SCALES:
            check_button(res, name, scale)


def check_button(res, name, scale):
    w, h = scaled_size(80, scale), scaled_size(64, scale)
    name = scaled_name(name, scale, "bmp")
    px = read_bmp(os.path.join(res, name), 3 * w, h)
    if px is None:
        return
    faces = []
    for f in range(3):
        x0, x1 = w * f, w * f + w
        for cx, cy in ((x0, 0), (x1 - 1, 0), (x0, h - 1), (x1 - 1, h - 1)):
            if px[cy][cx] != WHITE:
                fail(f"{name}: face {f} corner ({cx},{cy}) is {px[cy][cx]}")
        face = [row[x0:x1] for row in px]
        if all(p == WHITE for row in face for p in row):
            fail(f"{name}: face {f} is empty")
        faces.append(face)
    if "_off" not in name:
        if faces[1] == faces[0] or faces[2] == faces[0]:
            fail(f"{name}: pressed or hover face looks like the normal one")


def check_pictures(res):
    drawn = ((name, size, scale) for name, (size, scales) in PICTURES.items()
             for scale in scales)
    for name, (w, h), scale in drawn:
        file = scaled_name(name, scale, "bmp")
        px = read_bmp(os.path.join(res, file), scaled_size(w, scale), scaled_size(h, scale))
        if px is None:
            continue
        if px[0][0] != WHITE and name != "pic_footer_band":
            fail(f"{file}: top left corner is {px[0][0]}, want window white")


def check_icon(res):
    data = open(os.path.join(res, "app.ico"), "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        fail(f"app.ico: header reserved={reserved} type={kind}")
        return
    sizes = sorted((data[6 + 16 * i] or 256) for i in range(count))
    want = [16, 20, 24, 32, 40, 48, 64, 256]
    if sizes != want:
        fail(f"app.ico: sizes {sizes}, want {want}")


def check_cursor(res):
    data = open(os.path.join(res, "link_hand.cur"), "rb").read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if (reserved, kind, count) != (0, 2, len(SCALES)):
        fail(f"link_hand.cur: ICONDIR {reserved},{kind},{count}, "
             f"want 0,2,{len(SCALES)}")
        return
    end = 6 + 16 * count
    for i, scale in enumerate(SCALES):
        size = 32 * scale // 100
        w, h, colours, res_b, hx, hy, length, offset = struct.unpack_from(
            "<BBBBHHII", data, 6 + 16 * i)
        if (w, h, colours, res_b) != (size, size, 0, 0):
            fail(f"link_hand.cur: entry {i} {w}x{h} colours={colours} reserved={res_b}")
        # The hot spot is the fingertip: on the outline, at the top row.
        if hy != 0 or not 5 * scale // 100 <= hx <= 6 * scale // 100:
            fail(f"link_hand.cur: {size} px hot spot ({hx},{hy}) is off the fingertip")
        if offset != end:
            fail(f"link_hand.cur: image {i} does not follow the one before")
        end = offset + length
        hsize, bw, bh, _planes, bpp = struct.unpack_from("<IiiHH", data, offset)
        if (hsize, bw, bh, bpp) != (40, size, 2 * size, 32):
            fail(f"link_hand.cur: DIB {hsize} {bw}x{bh} {bpp}bpp, "
                 f"want 40 {size}x{2 * size} 32")
    if end != len(data):
        fail("link_hand.cur: image sizes and offsets do not match the file")


def check_banners(res):
    for scale in SCALES:
        check_banner(res, scaled_name("banner", scale, "jpg"),
                     (scaled_size(663, scale), scaled_size(119, scale)))


def check_banner(res, name, want):
    data = open(os.path.join(res, name), "rb").read()
    if data[:4] != b"\xff\xd8\xff\xe0" or data[6:11] != b"JFIF\x00":
        fail(f"{name}: does not start with SOI + JFIF APP0")
        return
    pos = 2
    frame = None
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            fail(f"{name}: lost marker sync at {pos}")
            return
        marker = data[pos + 1]
        length, = struct.unpack_from(">H", data, pos + 2)
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            frame = marker
            hgt, wid = struct.unpack_from(">HH", data, pos + 5)
        if marker == 0xDA:
            break
        pos += 2 + length
    if frame != 0xC0:
        fail(f"{name}: frame marker {frame and hex(frame)}, want baseline SOF0")
    elif (wid, hgt) != want:
        fail(f"{name}: {wid}x{hgt}, want {want[0]}x{want[1]}")


def main():
    res = sys.argv[1] if len(sys.argv) > 1 else \
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    check_buttons(res)
    check_pictures(res)
    check_icon(res)
    check_cursor(res)
    check_banners(res)
    if errors:
        for e in errors:
            print("check_art: " + e, file=sys.stderr)
        sys.exit(1)
    print("check_art: all pictures look right")


if __name__ == "__main__":
    main()
