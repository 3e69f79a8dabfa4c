#include "view/component_details.h"

#include "view/component_ports.h"
#include "view/cylinder_drawing.h"
#include "view/embedded_drawing.h"
#include "view/state_diagram.h"
#include "view/state_symbols.h"
#include "view/table_symbol.h"
#include "view/text_objects.h"

namespace view {

void ComponentDetails::DrawStateDiagram(KbObject* object, int mark) {
  view::DrawStateDiagram(object, mark);
}

void ComponentDetails::DrawComponentPorts(KbObject* object, int mark, int angle, int x, int y,
                                          int half_width, int half_height) {
  view::DrawComponentPorts(object, mark, angle, x, y, half_width, half_height);
}

const char* ComponentDetails::StateSymbolName(const ComponentFrame& frame) {
  return view::StateSymbolName(frame);
}

void ComponentDetails::DrawTextObject(const ComponentFrame& frame) { view::DrawTextObject(frame); }

void ComponentDetails::DrawEmbeddedDrawing(const ComponentFrame& frame) {
  view::DrawEmbeddedDrawing(frame);
}

void ComponentDetails::DrawCylinder(const ComponentFrame& frame) { view::DrawCylinder(frame); }

void ComponentDetails::DrawSymbol(const ComponentFrame& frame, const char* symbol_name) {
  DrawTableSymbol(frame, symbol_name);
}

}  // namespace view
