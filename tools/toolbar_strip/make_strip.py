#!/usr/bin/env python3
"""Writes the toolbar's button strip, data/toolbar/buttons.xpm: 37 images of 16 x 15 pixels
side by side, image i for button 46864 + i. Each image is a coloured plate with a short label
in a 3 x 5 pixel font, so the buttons tell their commands apart without outside artwork.
The XPM is C source as well, so the program compiles it in.

usage: make_strip.py > data/toolbar/buttons.xpm
"""

WIDTH, HEIGHT, COUNT = 16, 15, 37

FONT = {
    'A': ["010", "101", "111", "101", "101"], 'B': ["110", "101", "110", "101", "110"],
    'C': ["011", "100", "100", "100", "011"], 'D': ["110", "101", "101", "101", "110"],
    'E': ["111", "100", "110", "100", "111"], 'F': ["111", "100", "110", "100", "100"],
    'G': ["011", "100", "101", "101", "011"], 'H': ["101", "101", "111", "101", "101"],
    'I': ["111", "010", "010", "010", "111"], 'K': ["101", "101", "110", "101", "101"],
    'L': ["100", "100", "100", "100", "111"], 'M': ["101", "111", "111", "101", "101"],
    'N': ["110", "101", "101", "101", "101"], 'O': ["010", "101", "101", "101", "010"],
    'P': ["110", "101", "110", "100", "100"], 'R': ["110", "101", "110", "101", "101"],
    'S': ["011", "100", "010", "001", "110"], 'T': ["111", "010", "010", "010", "010"],
    'U': ["101", "101", "101", "101", "111"], 'V': ["101", "101", "101", "101", "010"],
    'X': ["101", "101", "010", "101", "101"], 'Z': ["111", "001", "010", "100", "111"],
    '1': ["010", "110", "010", "010", "111"], '2': ["110", "001", "010", "100", "111"],
    '3': ["110", "001", "010", "001", "110"], '9': ["010", "101", "011", "001", "110"],
    '+': ["000", "010", "111", "010", "000"], '-': ["000", "000", "111", "000", "000"],
    '=': ["000", "111", "000", "111", "000"], '>': ["100", "010", "001", "010", "100"],
    '|': ["010", "010", "010", "010", "010"], '#': ["101", "111", "101", "111", "101"],
}

# image: (label, plate colour) in the default toolbar's order of meaning.
BUTTONS = {
    0: ("NE", "f"), 1: ("OP", "f"), 2: ("SV", "f"), 3: ("LB", "f"), 4: ("PR", "f"),
    5: ("UN", "e"), 6: ("CT", "e"), 7: ("CP", "e"), 8: ("PS", "e"),
    9: ("AB", "a"), 10: ("CH", "a"), 11: ("CV", "a"), 12: ("AL", "a"), 13: ("AR", "a"),
    14: ("AT", "a"), 15: ("#", "v"), 16: ("1", "v"), 17: ("PV", "v"), 18: ("FT", "v"),
    19: ("ED", "v"), 20: ("Z+", "v"), 21: ("Z-", "v"), 22: ("CK", "r"), 23: ("ST", "r"),
    24: ("M1", "r"), 25: (">", "r"), 26: ("RS", "r"), 27: ("M3", "r"), 28: ("M2", "r"),
    29: ("|", "r"), 30: ("M1", "g"), 31: (">", "g"), 32: ("M3", "g"), 33: ("M2", "g"),
    34: ("9", "e"), 35: ("MH", "e"), 36: ("MV", "e"),
}

PALETTE = [
    (".", "None"), ("k", "#202020"), ("w", "#FFFFFF"), ("f", "#C8D8F0"), ("e", "#D8F0C8"),
    ("a", "#F0E8C0"), ("v", "#E0D0F0"), ("r", "#F0C8C8"), ("g", "#60C060"), ("b", "#808080"),
]


def image(label, plate):
    rows = [[plate] * WIDTH for _ in range(HEIGHT)]
    for x in range(WIDTH):
        rows[0][x] = rows[HEIGHT - 1][x] = "b"
    for y in range(HEIGHT):
        rows[y][0] = rows[y][WIDTH - 1] = "b"
    width = len(label) * 4 - 1
    left = (WIDTH - width) // 2
    top = (HEIGHT - 5) // 2
    for i, ch in enumerate(label):
        for dy, line in enumerate(FONT[ch]):
            for dx, bit in enumerate(line):
                if bit == "1":
                    rows[top + dy][left + i * 4 + dx] = "k"
    return ["".join(r) for r in rows]


def main():
    images = [image(*BUTTONS[i]) for i in range(COUNT)]
    print("/* XPM */")
    print("/* The toolbar's button strip: written by tools/toolbar_strip/make_strip.py. */")
    print("static const char* const toolbar_buttons_xpm[] = {")
    print('"%d %d %d 1",' % (WIDTH * COUNT, HEIGHT, len(PALETTE)))
    for key, colour in PALETTE:
        print('"%s c %s",' % (key, colour))
    for y in range(HEIGHT):
        line = "".join(img[y] for img in images)
        print('"%s"%s' % (line, "," if y < HEIGHT - 1 else ""))
    print("};")


main()
