#!/usr/bin/python3
"""Writes the R12 drawings the converter tests read, with ezdxf as an independent writer.

Run with /usr/bin/python3 (the interpreter that has ezdxf):
    /usr/bin/python3 tests/quillon/make_r12_fixtures.py tests/quillon/fixtures
The geometry is small and round so that the expected drawing records can be worked out by
hand in the tests.
"""
import os
import sys

import ezdxf


def lines_arcs_circles(path):
    doc = ezdxf.new('R12')
    doc.layers.add('WALLS', color=1)
    doc.layers.add('PIPES', color=5, linetype='DASHED')
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={'layer': 'WALLS'})
    msp.add_circle((5, 5), 2, dxfattribs={'layer': 'PIPES'})
    msp.add_arc((0, 10), 1, 350, 10, dxfattribs={'layer': '0', 'color': 3})
    doc.saveas(path)


def polyline_bulges(path):
    doc = ezdxf.new('R12')
    msp = doc.modelspace()
    # Half circle below the chord (bulge -1), then a straight segment.
    msp.add_polyline2d([(0, 0, 0, 0, -1), (2, 0, 0, 0, 0), (2, 3)], format='xyseb')
    doc.saveas(path)


def text_layers(path):
    doc = ezdxf.new('R12')
    doc.layers.add('LABELS', color=2)
    doc.layers.add('HIDDENLAYER', color=3).off()
    msp = doc.modelspace()
    msp.add_text('Pump %%c20', height=2.0, rotation=30,
                 dxfattribs={'layer': 'LABELS', 'insert': (1, 2)})
    msp.add_line((0, 0), (4, 0), dxfattribs={'layer': 'HIDDENLAYER'})
    msp.add_line((0, 0), (0, 4), dxfattribs={'layer': 'LABELS'})
    doc.saveas(path)


def nested_blocks(path):
    doc = ezdxf.new('R12')
    doc.layers.add('PARTS', color=7)
    inner = doc.blocks.new(name='INNER', base_point=(0, 0))
    inner.add_line((0, 0), (1, 0))
    outer = doc.blocks.new(name='OUTER', base_point=(0, 0))
    outer.add_line((0, 0), (0, 2))
    outer.add_blockref('INNER', (1, 1), dxfattribs={'rotation': 90})
    msp = doc.modelspace()
    msp.add_blockref('OUTER', (10, 0), dxfattribs={'layer': 'PARTS'})
    msp.add_blockref('OUTER', (20, 0), dxfattribs={'layer': 'PARTS', 'xscale': 2, 'yscale': 2})
    doc.saveas(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), 'fixtures')
    os.makedirs(out, exist_ok=True)
    lines_arcs_circles(os.path.join(out, 'r12_lines_arcs_circles.dxf'))
    polyline_bulges(os.path.join(out, 'r12_polyline_bulges.dxf'))
    text_layers(os.path.join(out, 'r12_text_layers.dxf'))
    nested_blocks(os.path.join(out, 'r12_nested_blocks.dxf'))


if __name__ == '__main__':
    main()
