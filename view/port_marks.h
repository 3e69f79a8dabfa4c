#pragma once
// Marks at a port on the component's edge: the plug of a closed port and the outlet mark of a
// port with positive flow, turned to the edge nearest to the port.
#include <span>

#include "view/port_place.h"

namespace view {

// One line of a mark, drawn downward from the port's centre before the mark's turn.
struct PortMarkSegment {
  platform::Point from, to;
};
// The plug of a closed port.
std::span<const PortMarkSegment> PortPlugSegments();
// The outlet mark of a port by its connection type (null: none).
std::span<const PortMarkSegment> PortOutletSegments(const char* ex_type);

// The angle that turns a mark drawn downward to the component's edge nearest to the port:
// bottom 0, top 180, left 270, right 90. With `prefer_long_sides` the two longer sides win a
// tie.
int PortEdgeAngle(KbObject* component, KbObject* port, bool prefer_long_sides);

void DrawPortPlug(const PortPlace& place);
void DrawPortOutletMark(const PortPlace& place);

}  // namespace view
