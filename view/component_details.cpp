#include "view/component_details.h"

#include "view/component_ports.h"
#include "view/state_diagram.h"

namespace view {

void ComponentDetails::DrawStateDiagram(KbObject* object, int mark) {
  view::DrawStateDiagram(object, mark);
}

void ComponentDetails::DrawComponentPorts(KbObject* object, int mark, int angle, int x, int y,
                                          int half_width, int half_height) {
  view::DrawComponentPorts(object, mark, angle, x, y, half_width, half_height);
}

}  // namespace view
