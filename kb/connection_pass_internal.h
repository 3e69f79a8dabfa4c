#pragma once
// Shared between the connection pass's build of stored wires and its routing of new ones.
#include <string>

#include "kb/kb_types.h"

class WireLanes;

namespace connection_pass {

// The segment class's instances: a first parent that is the class, or whose first parent is.
bool IsSegmentOfClass(const KbObject* object, const KbObject* segment_class);

// The generated segment `index` of the wire P holds: the object of its name when that is a
// segment of the sheet, else a fresh sheet instance (a damaged file may have given the name
// to something else, which is left alone). Null when none can be made.
KbObject* MakeSegment(KbObject* segment_class, KbObject* holder, KbObject* peer, int index,
                      int sheet_row);

// Steps 7 to 10: routes the wire from P to Q in three segments, its middle stepped aside from
// the other wires in `lanes`, creates them, appends them to P's geometry and to `lanes`.
void RouteNewWire(KbObject* segment_class, KbObject* holder, KbObject* peer, int sheet_row,
                  WireLanes& lanes);

}  // namespace connection_pass
