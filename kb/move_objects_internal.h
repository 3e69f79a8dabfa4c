#pragma once
// Shared by moving, turning, cylinder attachment and copying.
#include <cstdint>
#include <vector>

#include "kb/draw_primitive.h"
#include "kb/kb_types.h"
#include "kb/line_geometry.h"

namespace move_detail {

// The live objects of an OBJECT list slot, in order; dead and non-object entries skipped.
std::vector<KbObject*> ObjectsIn(KbObject* object, const char* slot);
std::vector<KbObject*> PortsOf(KbObject* object);
std::vector<KbObject*> MembersOf(KbObject* group);
// Replaces the port's stored line.
void RewriteLine(KbObject* port, const std::vector<LineSegment>& line);
// Objects of the two cylinder classes, and DXF objects of the DXF cylinder classes.
bool IsCylinder(KbObject* object);
// The drawing type of the object's frame (icon, line segment or rectangle for a box).
DrawPrimitiveType DrawingType(KbObject* object);
// The corners of the object's frame (for a box, its box).
struct FrameBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
FrameBox FrameBoxOf(KbObject* object);
// Degrees brought into 0..359.
int NormalizedDegrees(std::int64_t degrees);

}  // namespace move_detail
