"""Reads a DXF export with ezdxf as it stands (no recover), audits it and prints what it found,
one item a line, in DXF units:

  error TEXT                          an audit error, or a read failure
  insert NAME XMIN YMIN XMAX YMAX     an INSERT of the ENTITIES and the extent of what it draws
  at NAME X Y ROTATION XSCALE YSCALE  the same INSERT's insertion point, rotation and scales
  text TEXT XMIN YMIN XMAX YMAX       a TEXT of the ENTITIES and the extent of its letters
  wire X Y X Y ...                    the vertices of a polyline on layer LINES
  line X1 Y1 X2 Y2                    a LINE of the ENTITIES
  block NAME KIND KIND ...            the entity kinds of a block, in block order
"""
import sys

import ezdxf
from ezdxf import bbox


def extent(entities):
    box = bbox.extents(entities)
    if not box.has_data:
        return None
    return box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as exc:  # the reader's own words
        print("error read %s" % exc)
        return
    auditor = doc.audit()
    for error in auditor.errors:
        print("error %s" % error.message)
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        print("block %s %s" % (block.name, " ".join(e.dxftype() for e in block)))
    msp = doc.modelspace()
    for e in msp:
        kind = e.dxftype()
        if kind == "INSERT":
            box = extent(list(e.virtual_entities()))
            if box:
                print("insert %s %.6f %.6f %.6f %.6f" % ((e.dxf.name,) + box))
            else:
                print("insert %s" % e.dxf.name)
            point = e.dxf.insert
            print("at %s %.6f %.6f %.6f %.6f %.6f" % (e.dxf.name, point.x, point.y,
                                                      e.dxf.rotation, e.dxf.xscale, e.dxf.yscale))
        elif kind == "TEXT":
            box = extent([e])
            if box:
                print("text %s %.6f %.6f %.6f %.6f" % ((e.dxf.text.replace(" ", "_"),) + box))
        elif kind == "LINE":
            print("line %.6f %.6f %.6f %.6f" % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x,
                                               e.dxf.end.y))
        elif kind == "POLYLINE" and e.dxf.layer == "LINES":
            points = " ".join("%.6f %.6f" % (p[0], p[1]) for p in e.points())
            print("wire %s" % points)


main(sys.argv[1])
