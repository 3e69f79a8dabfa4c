#!/usr/bin/env python3
"""Writes the diagram editor's icons and cursors as one XPM that is C source as well, so the
editor compiles it in: the icons (16 x 16) side by side in `editor_icons_xpm`, the cursors
(32 x 32) side by side in `editor_cursors_xpm`, and after them the resource ids of both in
strip order and each cursor's hot spot. The element dialog's pictures of the element kinds are
not here: the editor draws them with the element's own figure.

Each picture is drawn here from lines, boxes and circles on a pixel grid, in the manner of the
toolbar: black strokes, the diagram's grey and white fills, transparent elsewhere. A tool's
"down" icon is its "up" icon on the pressed button's darker face.

usage: make_icons.py OUTPUT
"""

import os
import sys

COLOURS = {".": "None", "k": "#000000", "w": "#FFFFFF", "s": "#C0C0C0", "d": "#DCDCDC",
           "g": "#808080", "b": "#0000C0", "r": "#C00000", "p": "#A0A0A0"}


class Picture:
    def __init__(self, size, face="."):
        self.size = size
        self.px = [[face] * size for _ in range(size)]

    def dot(self, x, y, c="k"):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c="k"):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.dot(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def box(self, x0, y0, x1, y1, c="k", fill=None):
        if fill:
            for y in range(y0 + 1, y1):
                for x in range(x0 + 1, x1):
                    self.dot(x, y, fill)
        for x0_, y0_, x1_, y1_ in ((x0, y0, x1, y0), (x1, y0, x1, y1), (x1, y1, x0, y1),
                                   (x0, y1, x0, y0)):
            self.line(x0_, y0_, x1_, y1_, c)

    def circle(self, cx, cy, r, c="k", fill=None):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if fill and d <= (r - 0.5) ** 2:
                    self.dot(x, y, fill)
                if (r - 0.5) ** 2 <= d <= (r + 0.5) ** 2:
                    self.dot(x, y, c)


def icon(draw, face="."):
    p = Picture(16, face)
    draw(p)
    return p


def arrow_pointer(p):
    for i in range(10):
        p.line(3, 2 + i, 3 + i, 2 + i)
    p.line(6, 11, 9, 14)
    p.line(7, 11, 10, 14)


def step_points(p):
    p.line(1, 12, 5, 12)
    p.line(5, 12, 9, 4)
    p.line(9, 4, 14, 4)
    for x, y in ((5, 12), (9, 4)):
        p.box(x - 1, y - 1, x + 1, y + 1)


def element(p):
    p.circle(8, 8, 6, "k", "w")
    p.circle(8, 8, 4)


def signal_line(p):
    p.line(2, 13, 13, 2)
    p.line(13, 2, 9, 3)
    p.line(13, 2, 12, 6)


def text_tool(p):
    p.line(3, 3, 12, 3)
    p.line(3, 4, 12, 4)
    p.line(7, 4, 7, 13)
    p.line(8, 4, 8, 13)
    p.line(5, 13, 10, 13)


def split(p):
    p.line(1, 8, 5, 8)
    p.line(10, 8, 14, 8)
    p.circle(7, 8, 2, "k", "w")


def rows(p, sign):
    for y in (2, 6, 10):
        p.box(1, y, 10, y + 3, "k", "s")
    p.line(11, 12, 15, 12, "b")
    if sign == "+":
        p.line(13, 10, 13, 14, "b")


def magnifier(p, sign):
    p.circle(6, 6, 4, "k", "w")
    p.line(9, 9, 14, 14)
    p.line(10, 9, 14, 13)
    if sign in "+-":
        p.line(4, 6, 8, 6)
    if sign == "+":
        p.line(6, 4, 6, 8)
    if sign == "1":
        p.line(6, 4, 6, 8)
        p.line(5, 5, 6, 4)


def turn(p, left):
    def flip(x):
        return x if left else 15 - x
    for x0, y0, x1, y1 in ((4, 6, 10, 6), (10, 6, 12, 8), (12, 8, 12, 11), (12, 11, 10, 13)):
        p.line(flip(x0), y0, flip(x1), y1)
    p.line(flip(4), 6, flip(7), 3)
    p.line(flip(4), 6, flip(7), 9)


def or_connection(p):
    p.line(1, 8, 14, 8)
    p.circle(8, 8, 3, "k", "k")


def and_connection(p, rising):
    p.line(1, 8, 14, 8)
    if rising:
        p.line(4, 13, 12, 3)
    else:
        p.line(4, 3, 12, 13)


UP, DOWN = ".", "p"
TOOLS = [  # (down id, up id, picture)
    (5050, 5053, arrow_pointer), (5013, 5021, step_points), (5015, 5018, element),
    (5023, 5025, signal_line), (5027, 5029, text_tool), (5031, 5033, split),
]
ICONS = []
for down, up, draw in TOOLS:
    ICONS.append((down, icon(draw, DOWN)))
    ICONS.append((up, icon(draw, UP)))
ICONS += [
    (5035, icon(lambda p: rows(p, "+"))), (5037, icon(lambda p: rows(p, "-"))),
    (5039, icon(lambda p: magnifier(p, "1"))), (5041, icon(lambda p: magnifier(p, "+"))),
    (5043, icon(lambda p: magnifier(p, "-"))), (5045, icon(lambda p: turn(p, True))),
    (5046, icon(lambda p: turn(p, False))),
    (5100, icon(or_connection)), (5087, icon(lambda p: and_connection(p, False))),
    (5099, icon(lambda p: and_connection(p, True))),
]


def cursor(draw):
    p = Picture(32)
    draw(p)
    return p


def move_cursor(p):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        p.line(16, 16, 16 + 9 * dx, 16 + 9 * dy)
        tip = (16 + 9 * dx, 16 + 9 * dy)
        side = (dy, dx)
        p.line(tip[0], tip[1], tip[0] - 3 * dx + 3 * side[0], tip[1] - 3 * dy + 3 * side[1])
        p.line(tip[0], tip[1], tip[0] - 3 * dx - 3 * side[0], tip[1] - 3 * dy - 3 * side[1])


def no_drop_cursor(p):
    p.circle(16, 16, 8, "k")
    p.circle(16, 16, 7, "w")
    p.line(11, 21, 21, 11, "k")
    p.line(11, 20, 20, 11, "k")


def point_cursor(p):
    p.line(16, 4, 16, 28)
    p.line(4, 16, 28, 16)
    p.circle(16, 16, 4, "k", "w")


def size_cursor(p, vertical):
    def at(a, b):
        return (b, a) if vertical else (a, b)
    for a0, b0, a1, b1 in ((6, 16, 26, 16), (6, 16, 9, 13), (6, 16, 9, 19), (26, 16, 23, 13),
                           (26, 16, 23, 19), (15, 8, 15, 24), (17, 8, 17, 24)):
        p.line(*at(a0, b0), *at(a1, b1))


CURSORS = [  # (id, picture, hot spot)
    (132, cursor(move_cursor), (16, 16)), (134, cursor(no_drop_cursor), (16, 16)),
    (142, cursor(point_cursor), (16, 16)), (5058, cursor(lambda p: size_cursor(p, False)), (16, 16)),
    (5060, cursor(lambda p: size_cursor(p, True)), (16, 16)),
]


def xpm(name, pictures, size):
    used = sorted({c for p in pictures for row in p.px for c in row})
    lines = ['static const char* const %s[] = {' % name,
             '"%d %d %d 1",' % (size * len(pictures), size, len(used))]
    lines += ['"%s c %s",' % (c, COLOURS[c]) for c in used]
    for y in range(size):
        lines.append('"%s",' % "".join("".join(p.px[y]) for p in pictures))
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    return lines


def main(argv):
    if len(argv) != 1:
        sys.stderr.write(__doc__)
        return 2
    out = ["/* XPM */", "/* The diagram editor's icons and cursors, written by "
           "tools/editor_icons/make_icons.py. */"]
    out += xpm("editor_icons_xpm", [p for _, p in ICONS], 16)
    out += xpm("editor_cursors_xpm", [p for _, p, _ in CURSORS], 32)
    out.append("static const int editor_icon_ids[] = {%s};" % ", ".join(str(i) for i, _ in ICONS))
    out.append("static const int editor_cursor_ids[] = {%s};"
               % ", ".join(str(i) for i, _, _ in CURSORS))
    out.append("static const int editor_cursor_hot_spots[][2] = {%s};"
               % ", ".join("{%d, %d}" % h for _, _, h in CURSORS))
    text = "\n".join(out) + "\n"
    folder = os.path.dirname(argv[0])
    if folder:
        os.makedirs(folder, exist_ok=True)
    temporary = argv[0] + ".tmp"
    with open(temporary, "w", encoding="ascii") as f:
        f.write(text)
    os.replace(temporary, argv[0])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
