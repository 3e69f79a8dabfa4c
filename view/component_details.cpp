#include "view/component_details.h"

#include "view/state_diagram.h"

namespace view {

void ComponentDetails::DrawStateDiagram(KbObject* object, int mark) {
  view::DrawStateDiagram(object, mark);
}

}  // namespace view
