#pragma once
// Mirroring the selection of a circuit: DXF drawings, groups and CAD ellipses mirror about
// their own or their outermost group's centre, with their ports and stored lines.
#include "kb/kb_types.h"

// Mirrors the selected objects of a circuit; 1 when done, 0 when the sheet is no circuit or no
// selected object would change.
int MirrorSelection(int sheet_row, int horizontal, int vertical);
// Mirrors one DXF drawing, group or CAD ellipse; 0 for other objects.
int MirrorObject(KbObject* object, int horizontal, int vertical);
// True when mirroring `object` changes what the sheet shows: a DXF drawing, a CAD ellipse, or
// a group with ports. A component drawn from its symbol keeps its drawing, and a group's own
// box mirrors onto itself, so mirroring either alone would change nothing.
bool ChangesWhenMirrored(KbObject* object);
