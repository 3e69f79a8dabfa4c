/*
 * Connects the component frame's overridable drawing steps to the free functions that carry them
 * out. The class holds no state: what a step needs arrives in the frame or the object pointer, and
 * results go back as return values or through a frame passed by writable reference.
 */
#include "view/component_details.h"

#include "kb/cylinders.h"
#include "kb/kb_types.h"
#include "view/component_ports.h"
#include "view/cylinder_drawing.h"
#include "view/embedded_drawing.h"
#include "view/library_card.h"
#include "view/state_diagram.h"
#include "view/sensor_rail.h"
#include "view/state_symbols.h"
#include "view/switched_positions.h"
#include "view/symbol_extras.h"
#include "view/table_symbol.h"
#include "view/text_objects.h"

namespace view {

void ComponentDetails::DrawStateDiagram(KbObject* object, int mark) {
  // The qualifier is needed: inside the class the bare name finds this member, which would then
  // call itself without end. The same holds for the other forwards to functions of the same name.
  view::DrawStateDiagram(object, mark);
}

void ComponentDetails::DrawComponentPorts(KbObject* object, int mark, int angle, int x, int y,
                                          int half_width, int half_height) {
  view::DrawComponentPorts(object, mark, angle, x, y, half_width, half_height);
}

void ComponentDetails::DrawFirstPortText(const ComponentFrame& frame) {
  DrawExtraPortTexts(frame, ExtraPortTexts::kFirstOnly);
}

void ComponentDetails::DrawSensorRail(const ComponentFrame& frame, KbObject* cylinder) {
  view::DrawSensorRail(frame, cylinder);
}

const char* ComponentDetails::DrawSwitchedPosition(ComponentFrame& frame) {
  return view::DrawSwitchedPosition(frame);
}

void ComponentDetails::FollowValvePosition(ComponentFrame& frame) {
  view::FollowValvePosition(frame);
}

KbObject* ComponentDetails::AlignWithNearestCylinder(KbObject* object) {
  // The null test must come before the sheet row is read. The leading :: selects the global
  // function over this member.
  return object ? ::AlignWithNearestCylinder(object->sheet_row, object) : nullptr;
}

const char* ComponentDetails::StateSymbolName(const ComponentFrame& frame) {
  return view::StateSymbolName(frame);
}

void ComponentDetails::DrawLibraryEntry(const ComponentFrame& frame) {
  view::DrawLibraryEntry(frame);
}

void ComponentDetails::DrawTextObject(const ComponentFrame& frame) { view::DrawTextObject(frame); }

void ComponentDetails::DrawEmbeddedDrawing(const ComponentFrame& frame) {
  view::DrawEmbeddedDrawing(frame);
  // Drawn second, so the cylinder follows the embedded drawing it belongs with.
  DrawDrawnCylinder(frame);
}

void ComponentDetails::DrawCylinder(const ComponentFrame& frame) { view::DrawCylinder(frame); }

void ComponentDetails::DrawSymbol(const ComponentFrame& frame, const char* symbol_name) {
  DrawTableSymbol(frame, symbol_name);
}

}  // namespace view
