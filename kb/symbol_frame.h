#pragma once
// An object seated on another (a display on a port): its symbol is drawn from the
// centre of the object it sits on, and the DXF export places its INSERT and its block's ports
// from that object's corner.
#include "kb/kb_types.h"

// The object `object` sits on: null unless it is a live object other than itself.
KbObject* SymbolFrameObject(KbObject* object);

// Moves `object` onto the target's corner and remembers the target as the object it sits on.
void SeatOnObject(KbObject* object, KbObject* target);

// Forgets the object `object` sits on.
void DropSymbolFrame(KbObject* object);
