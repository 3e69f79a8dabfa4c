#pragma once
// A component's ports after its symbol: each port's circle, label, values, marks and stub,
// beside the port on the side away from the symbol.
#include "view/port_place.h"

namespace view {

inline constexpr int kPortHalfSize = 5120;
inline constexpr int kPortSideX = 12288;
inline constexpr int kPortSideY = 8192;

// Every port of the component, `x`, `y` the symbol's corner and the half extents its size.
void DrawComponentPorts(KbObject* component, int mark, int angle, int x, int y, int half_width,
                        int half_height);
void DrawPortDecorations(const PortPlace& place);

// Whether a list slot of the component names the port (as an object or by name).
bool NamedIn(KbObject* component, const char* slot, KbObject* port);

}  // namespace view
