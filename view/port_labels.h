#pragma once
// A port's label beside it: the port's own label text, or the component's label for that port
// number, placed by the component's label offsets.
#include "view/port_place.h"

namespace view {

void DrawPortLabel(const PortPlace& place);

}  // namespace view
