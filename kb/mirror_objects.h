#pragma once
// Mirroring the selection of a circuit: DXF drawings, groups and CAD ellipses mirror about
// their own or their outermost group's centre, with their ports and stored lines.
#include "kb/kb_types.h"

// Mirrors the selected objects of a circuit; 1 when done, 0 when the sheet is no circuit.
int MirrorSelection(int sheet_row, int horizontal, int vertical);
// Mirrors one DXF drawing, group or CAD ellipse; 0 for other objects.
int MirrorObject(KbObject* object, int horizontal, int vertical);
