#pragma once
// Deleting placed objects with what belongs to them (ports, wires, drawing data, an owned
// window), dissolving a T-junction left between two wires into one wire, and cutting the
// links that still point at vanished objects or into other sheets after a batch of deletions.
#include "kb/kb_types.h"

// Reported when a merged wire's first port belongs to no known medium.
inline constexpr long kErrorUnknownWireMedium = 926;

// Deletes one placed object. A port is unwired and kept, a generated line segment unwires its
// line and is kept for the connection pass to remove; anything else leaves the object table
// together with its ports. Returns 1 when the object itself left the table, else 0 (also for
// a pointer that is no live object).
int DeleteCircuitObject(KbObject* object);

// Cuts every link that points at a vanished object or into another sheet, over the whole
// object table, and removes ports without an owner on sheet rows 2 and above. Always ends.
void CleanUpObjectLinks();

// The component held down by the pointer in run mode is forgotten when links are cleaned up;
// the selection installs how (null: nothing to forget).
using HeldObjectReset = void (*)();
void SetHeldObjectReset(HeldObjectReset reset);

// Unwires a port: its wire object goes, its flag and value are reset, and both ends lose their
// peer, wire and geometry. Both ends are marked for the connection pass.
void UnwirePort(KbObject* port);

// Frees the drawing lists and diagram lines that objects placed on sheets (rows 1 and above)
// own, for the end of the program: the store's shutdown frees objects without them.
void ReleaseSheetObjectDrawings();
