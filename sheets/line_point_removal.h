#pragma once
// Removing a connection point from a drawn shape (a DXF drawing, CAD rectangle or ellipse):
// the shape names its points in numbered slots 1..count, which stay consecutive.
#include <string>

#include "kb/kb_types.h"

// The slot that holds point `number` of a shape.
std::string ShapePointSlot(int number);
// Takes the point out of its shape's point list, unwires it and deletes it.
void RemoveShapePoint(KbObject* shape, KbObject* point);

// The first selected point of a drawn shape on the row goes: its line first (the selection
// is deleted), an undo entry, then the point; later points move down one number. 1 when a
// point went, 0 when the row has no such point selected.
int RemoveLinePoint(int row);
