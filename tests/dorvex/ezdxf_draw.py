"""Draws a DXF file's model space with ezdxf's drawing add-on to a PNG, as a user of another
program would see the file; with a snapshot path, compares the picture with it as the painter's
snapshots are compared: a pixel counts as changed only when neither the snapshot's pixel at its
place nor any neighbour holds its colour, and one in 200 may change. With
KESTRANE_UPDATE_SNAPSHOTS set the picture is written there instead (look at it first).

  ezdxf_draw.py DRAWING.dxf PICTURE.png [SNAPSHOT.png]
"""
import os
import shutil
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy  # noqa: E402
from PIL import Image  # noqa: E402

import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402

WIDTH_INCHES, HEIGHT_INCHES, DPI = 8, 4, 100


def draw(dxf_path, png_path):
    doc = ezdxf.readfile(dxf_path)
    figure = plt.figure(figsize=(WIDTH_INCHES, HEIGHT_INCHES), dpi=DPI)
    axes = figure.add_axes([0, 0, 1, 1])
    context = RenderContext(doc)
    msp = doc.modelspace()
    properties = LayoutProperties.from_layout(msp)
    properties.set_colors("#ffffff")
    Frontend(context, MatplotlibBackend(axes)).draw_layout(msp, finalize=True,
                                                           layout_properties=properties)
    figure.savefig(png_path, dpi=DPI, facecolor="#ffffff")
    plt.close(figure)


def changed_pixels(actual, expected):
    height, width = actual.shape[:2]
    padded = numpy.pad(expected, ((1, 1), (1, 1), (0, 0)), constant_values=-1)
    found = numpy.zeros((height, width), dtype=bool)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            shifted = padded[1 + dy:1 + dy + height, 1 + dx:1 + dx + width]
            found |= numpy.all(shifted == actual, axis=2)
    return int((~found).sum())


def compare(png_path, snapshot_path):
    if os.environ.get("KESTRANE_UPDATE_SNAPSHOTS"):
        shutil.copyfile(png_path, snapshot_path)
        return ""
    if not os.path.exists(snapshot_path):
        return "no snapshot at " + snapshot_path
    actual = numpy.asarray(Image.open(png_path).convert("RGB"), dtype=numpy.int32)
    expected = numpy.asarray(Image.open(snapshot_path).convert("RGB"), dtype=numpy.int32)
    if actual.shape != expected.shape:
        return "size differs from " + snapshot_path
    changed = changed_pixels(actual, expected)
    if changed > actual.shape[0] * actual.shape[1] // 200:
        return "%d pixels differ from %s" % (changed, snapshot_path)
    return ""


draw(sys.argv[1], sys.argv[2])
if len(sys.argv) > 3:
    difference = compare(sys.argv[2], sys.argv[3])
    if difference:
        print(difference)
        sys.exit(1)
