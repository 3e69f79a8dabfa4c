"""Independent BMP reader and writers for the bitmap tests.

  make DIR   writes bitmaps made by Pillow and ImageMagick into DIR, each with NAME.txt holding
             the pixels it must read as
  dump FILE  prints the pixels of FILE as Pillow reads them

Pixel text: "WIDTH HEIGHT", then one line per row from the top, "RRGGBB" per pixel, blank-separated.
Run with the system interpreter (/usr/bin/python3), which has Pillow.
"""
import os
import subprocess
import sys

from PIL import Image


def pixel_text(image):
    rgb = image.convert("RGB")
    width, height = rgb.size
    lines = ["%d %d" % (width, height)]
    for y in range(height):
        lines.append(" ".join("%02X%02X%02X" % rgb.getpixel((x, y)) for x in range(width)))
    return "\n".join(lines) + "\n"


def palette_picture(width, height, colours):
    """A picture using `colours` distinct colours in stripes and a diagonal, so rows differ."""
    palette = [((i * 53) % 256, (i * 97 + 40) % 256, (i * 151 + 7) % 256) for i in range(colours)]
    image = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            index = (x // 3 + y * 2 + (x == y) * 5) % colours
            image.putpixel((x, y), palette[index])
    return image


def make(folder):
    os.makedirs(folder, exist_ok=True)

    def save_truth(name, image):
        with open(os.path.join(folder, name + ".txt"), "w") as out:
            out.write(pixel_text(image))

    # Pillow: 1, 8 and 24 bits (odd widths exercise the row padding).
    one = Image.new("1", (13, 7))
    for y in range(7):
        for x in range(13):
            one.putpixel((x, y), 255 if (x * y + x) % 3 else 0)
    one.save(os.path.join(folder, "pil_1.bmp"))
    save_truth("pil_1", one)

    eight = palette_picture(11, 6, 200).quantize(colors=200)
    eight.save(os.path.join(folder, "pil_8.bmp"))
    save_truth("pil_8", eight)

    rgb = Image.new("RGB", (5, 4))
    for y in range(4):
        for x in range(5):
            rgb.putpixel((x, y), (x * 50, y * 60, (x + y) * 20))
    rgb.save(os.path.join(folder, "pil_24.bmp"))
    save_truth("pil_24", rgb)

    # ImageMagick as BMP3: 4 bits, 8 bits, and 8 bits run-length encoded.
    for name, colours, extra in (("im_4", 10, ["-compress", "None"]), ("im_8", 60, ["-compress", "None"]), ("im_rle8", 60, ["-compress", "RLE"])):
        source = palette_picture(23, 9, colours)
        if name == "im_rle8":  # long runs, so the encoder uses both of its modes
            for x in range(4, 20):
                source.putpixel((x, 2), (0, 0, 0))
        png = os.path.join(folder, name + "_source.png")
        source.save(png)
        subprocess.run(["convert", png, "-type", "Palette"] + extra + ["BMP3:" + os.path.join(folder, name + ".bmp")],
                       check=True)
        os.remove(png)
        save_truth(name, source)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "make":
        make(sys.argv[2])
    elif len(sys.argv) == 3 and sys.argv[1] == "dump":
        sys.stdout.write(pixel_text(Image.open(sys.argv[2])))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
