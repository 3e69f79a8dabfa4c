#pragma once
// What the circuit model reads of and does to a DXF-drawn object's drawing list: its line
// records in order (the port tool snaps to their ends) and the mirror of the whole drawing
// within the object's box (so that a mirrored object shows a mirrored drawing, not only moved
// ports).
#include <vector>

#include "kb/circuit_host.h"
#include "sheets/dxf_primitive.h"

// The plain and styled line records of the list, in list order.
std::vector<DrawingLine> DrawingListLines(const DxfPrimitive* list);

// Mirrors every record within a drawing of width w and height h: horizontally x becomes w - x,
// vertically y becomes h - y. Arcs keep running counter-clockwise; texts stay readable, only
// their anchor and their left or right justification change sides. A record that is not a
// drawing record ends the walk (the list freer reports it).
void MirrorDrawingListRecords(DxfPrimitive* list, int w, int h, bool horizontal, bool vertical);
