"""Writes, with ezdxf, an R12 drawing of what an import must place right (bulges of both signs,
nested and rotated INSERTs, an INSERT scaled by (-1, -1), connection circles on CONNECTIONS and a
T-junction dot on TCONNECTIONS) to the path given, and prints ezdxf's own geometry of it, every
INSERT resolved, one point a line in DXF units:

  record X Y     an end point of a line or arc segment, or the centre of an arc
  port X Y       the centre of a circle on CONNECTIONS
  junction X Y   the first vertex of a dot on TCONNECTIONS (where the converter puts the
                 T-junction: a dot's vertices lie half its radius either side of its centre)
"""
import sys

import ezdxf
from ezdxf import disassemble


def write(path):
    doc = ezdxf.new("R12")
    for name in ("PARTS", "CONNECTIONS", "TCONNECTIONS"):
        doc.layers.new(name)
    arcs = doc.blocks.new("ARCS")
    arcs.add_polyline2d([(0, 0, 0.5), (4, 0, -1), (8, 0, 0), (8, 3, 0)], format="xyb",
                        dxfattribs={"layer": "PARTS"})
    inner = doc.blocks.new("INNER")
    inner.add_line((0, 0), (2, 1), dxfattribs={"layer": "PARTS"})
    inner.add_arc((1, 1), 1, 30, 120, dxfattribs={"layer": "PARTS"})
    inner.add_circle((0, 0), 0.1, dxfattribs={"layer": "CONNECTIONS"})
    outer = doc.blocks.new("OUTER")
    outer.add_line((0, 0), (3, 0), dxfattribs={"layer": "PARTS"})
    outer.add_blockref("INNER", (1, 1), dxfattribs={"rotation": 90})
    tee = doc.blocks.new("TCONN")
    dot = tee.add_polyline2d([(-0.25, 0, 1), (0.25, 0, 1)], format="xyb", close=True,
                             dxfattribs={"layer": "TCONNECTIONS"})
    dot.dxf.default_start_width = 0.5
    dot.dxf.default_end_width = 0.5
    msp = doc.modelspace()
    msp.add_blockref("ARCS", (2, 10))
    msp.add_blockref("OUTER", (20, 10), dxfattribs={"rotation": 30})
    msp.add_blockref("INNER", (40, 10), dxfattribs={"xscale": -1, "yscale": -1})
    msp.add_blockref("TCONN", (30, 2))
    doc.saveas(path)


def emit(kind, point):
    print("%s %.9f %.9f" % (kind, point.x, point.y))


def segment(e):
    kind = e.dxftype()
    if kind == "LINE":
        emit("record", e.dxf.start)
        emit("record", e.dxf.end)
    elif kind == "ARC":
        emit("record", e.dxf.center)
        emit("record", e.start_point)
        emit("record", e.end_point)


def geometry(path):
    doc = ezdxf.readfile(path)
    for e in disassemble.recursive_decompose(doc.modelspace()):
        kind = e.dxftype()
        if kind == "CIRCLE" and e.dxf.layer == "CONNECTIONS":
            emit("port", e.dxf.center)
        elif kind == "POLYLINE" and e.dxf.layer == "TCONNECTIONS":
            emit("junction", next(iter(e.points())))
        elif kind == "POLYLINE":
            for part in e.virtual_entities():
                segment(part)
        else:
            segment(e)


write(sys.argv[1])
geometry(sys.argv[1])
