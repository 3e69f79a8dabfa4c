#!/usr/bin/env python3
"""Writes picture files as other programs write them: Pillow, ImageMagick's convert (when it is
installed) and, for the few forms neither writes, byte for byte from Pillow's own pixels. Beside
each readable picture NAME.EXT it writes Pillow's decode as NAME.rgb (width and height as 4-byte
little-endian numbers, then RGB rows top first), turned upright as its EXIF orientation says.
Damaged pictures get no .rgb. The last line of the output names every file written, one a line:
"NAME.EXT good" or "NAME.EXT damaged"."""
import io
import shutil
import struct
import subprocess
import sys

from PIL import Image, ImageOps

folder = sys.argv[1]
written = []


def picture(width, height):
    """Colours that change along both axes, so that a lost, doubled or mirrored column or row
    shows."""
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = ((x * 255) // max(width - 1, 1), (y * 255) // max(height - 1, 1),
                            ((x * 7 + y * 13) * 9) % 256)
    return image


def few_colours(width, height, count):
    """A palette picture of `count` colours, one stripe a colour, with a mark in one corner."""
    image = Image.new("P", (width, height))
    palette = []
    for i in range(count):
        palette += [(i * 97) % 256, (i * 53 + 40) % 256, (255 - i * 31) % 256]
    image.putpalette(palette + [0] * (768 - len(palette)))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = (x // 3 + y // 4) % count
    pixels[width - 1, height - 1] = count - 1
    pixels[0, 0] = 1 % count
    return image


def reference(name, image):
    upright = ImageOps.exif_transpose(image)
    if "transparency" in upright.info:
        # A transparent colour shows what lies behind the picture: the white of the window.
        over = Image.new("RGBA", upright.size, (255, 255, 255, 255))
        over.alpha_composite(upright.convert("RGBA"))
        upright = over
    upright = upright.convert("RGB")
    with open(f"{folder}/{name}.rgb", "wb") as out:
        out.write(struct.pack("<II", upright.width, upright.height))
        out.write(upright.tobytes())


def good(name, data=None):
    path = f"{folder}/{name}"
    if data is not None:
        with open(path, "wb") as out:
            out.write(data)
    reference(name[:name.rfind(".")], Image.open(path))
    written.append(f"{name} good")


def good_as(name, data, clean):
    """A picture other readers decode as they decode `clean`, written as `data`."""
    with open(f"{folder}/{name}", "wb") as out:
        out.write(data)
    reference(name[:name.rfind(".")], Image.open(io.BytesIO(clean)))
    written.append(f"{name} good")


def damaged(name, data):
    with open(f"{folder}/{name}", "wb") as out:
        out.write(data)
    written.append(f"{name} damaged")


def saved(image, form, **options):
    buffer = io.BytesIO()
    image.save(buffer, form, **options)
    return buffer.getvalue()


def convert(source, target, *options):
    """ImageMagick's writer; False when it is not installed."""
    if shutil.which("convert") is None:
        return False
    subprocess.run(["convert", source, *options, target], check=True)
    return True


def bmp_file(header, table, rows):
    """A BMP file around an info header, colour table and pixel bytes."""
    offset = 14 + len(header) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + header + table + rows


def info_header(width, height, bits, compression, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 2835,
                       2835, colours, 0)


def rgb_rows(image, bits, bottom_up=True):
    """Pillow's pixels as 16-bit 5-6-5, 16-bit 5-5-5 or 32-bit rows, 4-byte padded."""
    rows = []
    order = range(image.height - 1, -1, -1) if bottom_up else range(image.height)
    pixels = image.load()
    for y in order:
        row = b""
        for x in range(image.width):
            r, g, b = pixels[x, y]
            if bits == 565:
                row += struct.pack("<H", ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
            elif bits == 555:
                row += struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
            else:
                row += bytes((b, g, r, 0))
        rows.append(row + b"\0" * (-len(row) % 4))
    return b"".join(rows)


def rle4(indices_rows):
    """RLE4 data: each row as runs of two alternating indices, then end of row; end of image."""
    out = b""
    for row in indices_rows:
        x = 0
        while x < len(row):
            n = 1
            while x + n < len(row) and n < 255 and row[x + n] == row[x + (n % 2)]:
                n += 1
            second = row[x + 1] if n > 1 else 0
            out += bytes((n, (row[x] << 4) | second))
            x += n
        out += b"\0\0"
    return out + b"\0\1"


def rle8_runs(indices_rows):
    """RLE8 data: each row as runs of one index, then end of row; end of image."""
    out = b""
    for row in indices_rows:
        x = 0
        while x < len(row):
            n = 1
            while x + n < len(row) and n < 255 and row[x + n] == row[x]:
                n += 1
            out += bytes((n, row[x]))
            x += n
        out += b"\0\0"
    return out + b"\0\1"


# ---- Bitmaps ---------------------------------------------------------------------------------
colour = picture(23, 17)  # odd sizes: every row needs padding
good("pil_24.bmp", saved(colour, "BMP"))
good("pil_8.bmp", saved(few_colours(21, 13, 200), "BMP"))
good("pil_1.bmp", saved(colour.convert("1"), "BMP"))
colour.save(f"{folder}/source.png")
few_colours(21, 13, 12).save(f"{folder}/palette.png")
if convert(f"{folder}/source.png", f"{folder}/im_v5_24.bmp"):
    good("im_v5_24.bmp")  # ImageMagick's own header: 124 bytes
    v5 = open(f"{folder}/im_v5_24.bmp", "rb").read()
    # The same file with the 108-byte header (the 124-byte one without its profile fields).
    offset = struct.unpack_from("<I", v5, 10)[0] - 16
    v4 = (v5[:2] + struct.pack("<I", len(v5) - 16) + v5[6:10] + struct.pack("<I", offset) +
          struct.pack("<I", 108) + v5[18:14 + 108] + v5[14 + 124:])
    good("v4_24.bmp", v4)
    convert(f"{folder}/source.png", f"BMP2:{folder}/os2_24.bmp", "-type", "TrueColor")
    good("os2_24.bmp")  # the 12-byte header of the oldest files
    convert(f"{folder}/palette.png", f"BMP2:{folder}/os2_8.bmp")
    good("os2_8.bmp")
    convert(f"{folder}/source.png", f"{folder}/im_565.bmp", "-define", "bmp:subtype=RGB565")
    good("im_565.bmp")  # 16 bits in masks, 124-byte header
    convert(f"{folder}/source.png", f"{folder}/im_32_alpha.bmp", "-alpha", "set")
    good("im_32_alpha.bmp")  # 32 bits with an alpha mask
    convert(f"{folder}/palette.png", f"BMP3:{folder}/im_rle8.bmp", "-compress", "RLE")
    good("im_rle8.bmp")
    rle8 = open(f"{folder}/im_rle8.bmp", "rb").read()
    bits = struct.unpack_from("<I", rle8, 10)[0]
    damaged("bad_rle8.bmp", rle8[:bits + (len(rle8) - bits) // 2])  # runs end mid-image

# 16 bits in masks after the 40-byte header, as most programs write them.
good("masks_565.bmp", bmp_file(info_header(23, 17, 16, 3, 0, 0),
                                struct.pack("<III", 0xF800, 0x07E0, 0x001F), rgb_rows(colour, 565)))
good("plain_555.bmp", bmp_file(info_header(23, 17, 16, 0, 0, 0), b"", rgb_rows(colour, 555)))
good("top_down_32.bmp", bmp_file(info_header(23, -17, 32, 0, 0, 0), b"",
                                 rgb_rows(colour, 32, bottom_up=False)))
indexed = few_colours(21, 13, 12)
table = b"".join(bytes((b, g, r, 0)) for r, g, b in
                 zip(*[iter(indexed.getpalette()[:36])] * 3))
rows = [list(indexed.crop((0, y, 21, y + 1)).getdata()) for y in range(12, -1, -1)]
runs = rle4(rows)
good("rle4.bmp", bmp_file(info_header(21, 13, 4, 2, len(runs), 12), table, runs))
damaged("bad_rle4.bmp", bmp_file(info_header(21, 13, 4, 2, 0, 12), table, runs[:len(runs) // 2]))
runs8 = rle8_runs(rows)
good("rle8.bmp", bmp_file(info_header(21, 13, 8, 1, len(runs8), 12), table, runs8))
# The same runs with a stretch in the middle overwritten by runs of a colour the table has,
# each longer than a row: every index is sound, the rows are not.
middle = len(runs8) // 2 & ~1
broken = runs8[:middle] + b"\x40\x05" * 9 + runs8[middle + 18:]
damaged("broken_rle8.bmp", bmp_file(info_header(21, 13, 8, 1, len(broken), 12), table, broken))
# A colour count whose table would run far past the end of the file.
overrun = bytearray(saved(indexed, "BMP"))
struct.pack_into("<I", overrun, 46, 100000)
damaged("palette_overrun.bmp", bytes(overrun))
# A pixel names entry 200 of a table of 12.
plain = bytearray(saved(indexed, "BMP"))
plain[struct.unpack_from("<I", plain, 10)[0] + 5] = 200
struct.pack_into("<I", plain, 46, 12)
struct.pack_into("<I", plain, 50, 12)
damaged("index_past_table.bmp", bytes(plain))
whole = saved(colour, "BMP")
damaged("cut.bmp", whole[:len(whole) * 2 // 3])
# A file-size field that is not the file's size: writers get it wrong, readers never use it.
wrong_size = bytearray(whole)
struct.pack_into("<I", wrong_size, 2, len(whole) + 4321)
good_as("wrong_size_field.bmp", bytes(wrong_size), whole)

# ---- GIF ------------------------------------------------------------------------------------
good("pil_interlaced.gif", saved(few_colours(40, 30, 200), "GIF"))  # Pillow interlaces these
good("pil_small.gif", saved(few_colours(9, 7, 5), "GIF"))
good("pil_grey.gif", saved(colour.convert("L"), "GIF"))
good("pil_transparent.gif", saved(few_colours(20, 18, 6), "GIF", transparency=2))
frames = [few_colours(16, 16, 4), few_colours(16, 16, 7)]
good("pil_animated.gif", saved(frames[0], "GIF", save_all=True, append_images=frames[1:], loop=0,
                               duration=100, comment=b"two frames"))
if convert(f"{folder}/source.png", f"{folder}/im.gif"):
    good("im.gif")
whole = saved(few_colours(40, 30, 200), "GIF")
# Writers that end the file after the last image, or repeat a block terminator before the
# trailer: the pictures are whole.
good("no_trailer.gif", whole[:-1])
good("repeated_terminator.gif", whole[:-1] + b"\0;")
good("stray_block_byte.gif", whole[:-1] + b"B;")  # a byte that opens no block: passed over
damaged("cut.gif", whole[:len(whole) // 2])
# A logical screen smaller than the image on it: readers show the whole image.
beyond = bytearray(saved(few_colours(16, 12, 7), "GIF"))
struct.pack_into("<HH", beyond, 6, 8, 6)
good("frame_beyond_screen.gif", bytes(beyond))

# ---- JPEG -----------------------------------------------------------------------------------
photo = picture(40, 24)
good("rgb.jpg", saved(photo, "JPEG", quality=95))
cmyk = Image.new("CMYK", (40, 24))
cmyk_pixels = cmyk.load()
for y in range(24):
    for x in range(40):
        cmyk_pixels[x, y] = ((x * 6) % 256, (y * 10) % 256, 40 if x < 20 else 200, 0)
good("cmyk.jpg", saved(cmyk, "JPEG", quality=95))
for orientation in (3, 6, 8):
    exif = Image.Exif()
    exif[0x0112] = orientation
    good(f"exif_{orientation}.jpg", saved(photo, "JPEG", quality=95, exif=exif.tobytes()))
whole = saved(picture(64, 64), "JPEG", quality=95)
damaged("cut.jpg", whole[:len(whole) // 2])
# Stray bytes before the picture's start, and between two header segments (a stuffed FF 00
# among them), as some writers and mail programs leave them: the picture is whole.
clean = saved(photo, "JPEG", quality=95)
good_as("junk_before.jpg", b"\r\n\0junk\n" + clean, clean)
app0_end = 4 + struct.unpack_from(">H", clean, 4)[0]
good_as("junk_between.jpg", clean[:app0_end] + b"\x12\x34\x56" + clean[app0_end:], clean)
good_as("stuffed_header.jpg", clean[:app0_end] + b"\xff\x00" + clean[app0_end:], clean)
# A picture cut inside its EXIF segment: nothing of the image is there.
exif = Image.Exif()
exif[0x0112] = 1
exif[0x010E] = "a description long enough to cut inside it" * 4
with_exif = saved(photo, "JPEG", quality=95, exif=exif.tobytes())
damaged("exif_cut.jpg", with_exif[:2 + 4 + 60])
# Cut elsewhere in that segment: inside its length, inside its TIFF header, before its last
# byte, and just behind it, where the EXIF is whole but no image follows.
app1 = with_exif.index(b"\xff\xe1")
app1_end = app1 + 2 + struct.unpack_from(">H", with_exif, app1 + 2)[0]
for where, length in (("length", app1 + 3), ("tiff_header", app1 + 4 + 6 + 3),
                      ("last_byte", app1_end - 1), ("after", app1_end)):
    damaged(f"exif_cut_{where}.jpg", with_exif[:length])

with open(f"{folder}/pictures.txt", "w") as manifest:
    manifest.write("\n".join(written) + "\n")
