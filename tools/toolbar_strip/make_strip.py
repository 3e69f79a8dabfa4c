#!/usr/bin/env python3
"""Writes the toolbar's button strip: 37 images of 16 x 15 pixels side by side, image i for
button 46864 + i, as an XPM that is C source as well, so the program compiles it in.

Each image is an SVG rendered at 16 x 16 by rsvg-convert: an action icon of the icon theme,
or one of our own drawn in its manner, as the map file says (lines "index<TAB>theme<TAB>name"
or "index<TAB>own<TAB>file.svg"). The row with less ink is dropped to fit the strip's height;
partly covered pixels are blended onto the toolbar's grey, since an XPM pixel is either a
colour or transparent.

usage: make_strip.py MAP THEME_ACTIONS_16 OWN_FOLDER RSVG_CONVERT OUTPUT
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

WIDTH, HEIGHT, COUNT = 16, 15, 37
BACKGROUND = (0xEF, 0xF0, 0xF1)  # the toolbar's face, under partly covered pixels
VISIBLE = 64  # coverage (of 255) from which a pixel is drawn at all

# Key characters of the XPM's colours, two per pixel: printable, never a quote or backslash.
KEY_CHARS = [chr(c) for c in range(35, 127) if chr(c) not in '"\\']


def fail(message):
    sys.stderr.write("make_strip: %s\n" % message)
    sys.exit(1)


def read_map(path):
    sources = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 3 or not fields[0].isdigit() or fields[1] not in ("theme", "own"):
                fail("%s:%d: expected index, theme or own, and a name" % (path, number))
            index = int(fields[0])
            if index >= COUNT or index in sources:
                fail("%s:%d: image %d out of range or given twice" % (path, number, index))
            sources[index] = (fields[1], fields[2])
    missing = [i for i in range(COUNT) if i not in sources]
    if missing:
        fail("%s: no source for images %s" % (path, missing))
    return sources


def read_png_rgba(path):
    """The pixels of an 8-bit RGBA PNG, as rsvg-convert writes it, row by row."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail("%s: not a PNG" % path)
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        fail("%s: expected 8-bit RGBA without interlace" % path)
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + predictor) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


def render(svg, rsvg, scratch):
    if not os.path.isfile(svg):
        fail("%s: no such icon (is the icon theme installed? scripts/setup.sh installs it)" % svg)
    png = os.path.join(scratch, "icon.png")
    subprocess.run([rsvg, "-w", "16", "-h", "16", "-f", "png", "-o", png, svg], check=True)
    rows = read_png_rgba(png)
    if len(rows) != 16 or any(len(r) != 16 for r in rows):
        fail("%s: not rendered at 16 x 16" % svg)
    # Fifteen rows: the outer row with less ink goes.
    ink = lambda row: sum(p[3] for p in row)
    return rows[1:] if ink(rows[0]) <= ink(rows[-1]) else rows[:-1]


def pixel_colour(p):
    r, g, b, a = p
    if a < VISIBLE:
        return None
    blend = lambda c, bg: (c * a + bg * (255 - a) + 127) // 255
    return "#%02X%02X%02X" % tuple(blend(c, bg) for c, bg in zip((r, g, b), BACKGROUND))


def main():
    if len(sys.argv) != 6:
        fail("usage: make_strip.py MAP THEME_ACTIONS_16 OWN_FOLDER RSVG_CONVERT OUTPUT")
    map_path, theme, own, rsvg, output = sys.argv[1:]
    sources = read_map(map_path)
    images = []
    with tempfile.TemporaryDirectory() as scratch:
        for i in range(COUNT):
            kind, name = sources[i]
            svg = os.path.join(theme, name + ".svg") if kind == "theme" else os.path.join(own, name)
            images.append(render(svg, rsvg, scratch))
    colours = sorted({pixel_colour(p) for img in images for row in img for p in row} - {None})
    if len(colours) + 1 > len(KEY_CHARS) ** 2:
        fail("too many colours: %d" % len(colours))
    keys = {None: "  "}
    for n, colour in enumerate(colours):
        keys[colour] = KEY_CHARS[n // len(KEY_CHARS)] + KEY_CHARS[n % len(KEY_CHARS)]
    lines = ["/* XPM */",
             "/* The toolbar's button strip: written by tools/toolbar_strip/make_strip.py. */",
             "static const char* const toolbar_buttons_xpm[] = {",
             '"%d %d %d 2",' % (WIDTH * COUNT, HEIGHT, len(keys)),
             '"   c None",']
    lines += ['"%s c %s",' % (keys[c], c) for c in colours]
    for y in range(HEIGHT):
        row = "".join(keys[pixel_colour(p)] for img in images for p in img[y])
        lines.append('"%s"%s' % (row, "," if y < HEIGHT - 1 else ""))
    lines.append("};")
    temporary = output + ".tmp"
    with open(temporary, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(temporary, output)


main()
