"""Reads a DXF file with ezdxf and prints, in file order (the blocks, then the model space),
one line per entity as tests/dorvex/dxflib_reader.cpp --entities prints dxflib's view of it:
kind|layer|block|text|values, "*" the block of the ENTITIES section."""
import sys

import ezdxf


def emit(kind, e, block, text, values):
    print("%s|%s|%s|%s|%s" % (kind, e.dxf.layer, block, text,
                              " ".join(repr(float(v)) for v in values)))


def entity(e, block):
    kind = e.dxftype()
    d = e.dxf
    if kind == "LINE":
        emit(kind, e, block, "", [d.start.x, d.start.y, d.end.x, d.end.y])
    elif kind == "CIRCLE":
        emit(kind, e, block, "", [d.center.x, d.center.y, d.radius])
    elif kind == "ARC":
        emit(kind, e, block, "",
             [d.center.x, d.center.y, d.radius, d.start_angle, d.end_angle])
    elif kind == "POLYLINE":
        emit(kind, e, block, "", [d.flags])
        for v in e.vertices:
            emit("VERTEX", v, block, "",
                 [v.dxf.location.x, v.dxf.location.y, v.dxf.bulge])
    elif kind == "SOLID":
        corners = [d.vtx0, d.vtx1, d.vtx2, d.get("vtx3", d.vtx2)]
        emit(kind, e, block, "", [c for p in corners for c in (p.x, p.y)])
    elif kind == "TEXT":
        emit(kind, e, block, d.text,
             [d.insert.x, d.insert.y, d.height, d.rotation, d.halign])
    elif kind == "INSERT":
        emit(kind, e, block, d.name,
             [d.insert.x, d.insert.y, d.xscale, d.yscale, d.rotation])
    else:
        print("%s|%s|%s||" % (kind, d.layer, block))


doc = ezdxf.readfile(sys.argv[1])
for layout in doc.blocks:
    if layout.name.lower() in ("*model_space", "*paper_space", "$model_space", "$paper_space"):
        continue
    for e in layout:
        entity(e, layout.name)
for e in doc.modelspace():
    entity(e, "*")
