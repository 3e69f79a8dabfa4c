#pragma once
// The helpers every list of drawing records shares, whether the DXF converter delivered it or
// the circuit-file reader built it: the text copier, the list freer and the collector of
// pending connection points (points of the connection layers, taken instead of records and
// used by the next object the DXF import creates).
#include "sheets/dxf_primitive.h"

// Error code shown when a list holds a record that is not a drawing record.
inline constexpr long kErrorBadDrawingRecord = 292;

inline constexpr int kPendingPointCapacity = 128;
// A new point is refused once this many entries are held; a T-junction takes three entries,
// so the count stays at most 122.
inline constexpr int kPendingPointLimit = 120;

// A heap copy of `text` (null for a null text or no memory); freed with its record.
char* DupString(const char* text);

// Adds a pending point: once for a plain point, three times for a T-junction. Always 0.
int AddConnectionPoint(int x, int y, int t_junction);

// Frees every record of the list and the texts of text records. A record whose type is not a
// drawing record is reported (code 292, modules 97/98) and the rest of the list is left alone.
void FreeDxfPrimitiveList(DxfPrimitive* list);

struct PendingConnectionPoints {
  int count = 0;
  int x[kPendingPointCapacity] = {};
  int y[kPendingPointCapacity] = {};
};

// The points held for the next object; cleared by the object callback once it used them.
const PendingConnectionPoints& GetPendingConnectionPoints();
void ClearPendingConnectionPoints();
