#!/usr/bin/env python3
"""Writes JPEG fixtures with Pillow and, beside each, Pillow's own decode as raw RGB rows
(name.rgb: width and height as 4-byte little-endian numbers, then the rows top first)."""
import struct
import sys

from PIL import Image

folder = sys.argv[1]


def picture(width, height, mode):
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = ((x * 255) // max(width - 1, 1), (y * 255) // max(height - 1, 1),
                            ((x + y) * 37) % 256)
    return image.convert(mode)


cases = {
    "grey": (picture(40, 30, "L"), {}),
    "subsampled": (picture(64, 48, "RGB"), {"subsampling": 2}),
    "progressive": (picture(50, 20, "RGB"), {"progressive": True}),
    "single": (picture(1, 1, "RGB"), {}),
    "odd": (picture(33, 17, "RGB"), {"subsampling": 0}),
}
for name, (image, options) in cases.items():
    path = f"{folder}/{name}.jpg"
    image.save(path, "JPEG", quality=90, **options)
    decoded = Image.open(path).convert("RGB")
    with open(f"{folder}/{name}.rgb", "wb") as out:
        out.write(struct.pack("<II", decoded.width, decoded.height))
        out.write(decoded.tobytes())
