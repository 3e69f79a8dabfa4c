#include "view/component_ports.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "view/detail_drawing.h"
#include "view/port_labels.h"
#include "view/port_marks.h"
#include "view/port_values.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

constexpr int kMarkInternal = 4;
constexpr int kPortCircleRadius = 2048;
constexpr int kStubLength = 6144;
constexpr int kRightOfCentre = -512;  // rx above this puts a port's values on the right
constexpr int kDrawKindSwitchedPosition = 24;
constexpr int kDrawKindSwitchedPosition2 = 38;
constexpr int kFixedPortNumber = 4;

KbObject* NumberedPort(KbObject* component, int number) {
  char slot[64];
  std::snprintf(slot, sizeof slot, Str(names::kStrNumberedPortFormat), static_cast<long>(number));
  KbObject* port = kb::SlotObject(component, slot);
  return port && IsValidObject(port) ? port : nullptr;
}

bool KnowledgeBaseSheet(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  return row && row->type == kSheetKnowledgeBase;
}

bool Running(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  return row && row->run_state != 0;
}

int ClampWide(std::int64_t v) { return ClampedUnits(static_cast<double>(v)); }

}  // namespace

bool NamedIn(KbObject* component, const char* slot, KbObject* port) {
  const KbFacet* facet = FindSlotValueFacet(component, slot);
  if (!facet) return false;
  const int count = GetSlotValueCount(component, slot);
  for (int i = 0; i < (count < 0 ? 1 : count); ++i) {
    const KbValue word = count < 0 ? facet->value : GetSlotListValue(component, slot, i);
    if (auto object = kb::Decode<KbObject*>(facet->type, word); object && *object == port)
      return true;
    const char* text = kb::TextOf({facet->type, word});
    if (text && port->name && std::strcmp(text, port->name) == 0) return true;
  }
  return false;
}

void DrawComponentPorts(KbObject* component, int mark, int angle, int x, int y, int half_width,
                        int half_height) {
  if (!component || !IsValidObject(component)) return;
  if (component->port_count < 0)
    component->port_count = GetSlotValueCount(component, Sym(names::kSymPortList));
  const int count = component->port_count;
  if (count <= 0) return;
  const int sheet = component->sheet_row;
  const bool knowledge_base = KnowledgeBaseSheet(sheet);
  const bool switched = component->circuit_word_a == kDrawKindSwitchedPosition ||
                        IsInstanceOf(component, Str(names::kStrSwitchedPositionKindClass));
  const bool combi = IsInstanceOf(component, Str(names::kStrCombiValveClass));
  const bool fixed_fourth = combi && IsInstanceOf(component, Str(names::kStrFixedPort4Class));
  const std::int64_t cx = std::int64_t{x} + half_width, cy = std::int64_t{y} + half_height;
  bool has_previous = false;
  int previous_ry = 0;
  for (int i = 1; i <= count; ++i) {
    KbObject* port = NumberedPort(component, i);
    if (!port) continue;
    // The port's centre relative to the symbol's, turned back by the angle.
    const std::int64_t dx = std::int64_t{port->box[0]} + kPortHalfSize - cx;
    const std::int64_t dy = std::int64_t{port->box[1]} + kPortHalfSize - cy;
    std::int64_t rx = dx, ry = dy;
    if (angle == 180) {
      rx = -dx;
      ry = -dy;
    } else if (angle == 90) {
      rx = -dy;
      ry = dx;
    } else if (angle == 270) {
      rx = dy;
      ry = -dx;
    }
    PortPlace place;
    place.sheet = sheet;
    place.component = component;
    place.port = port;
    place.number = i;
    place.mark = mark;
    place.angle = angle;
    place.centre = {ClampWide(cx), ClampWide(cy)};
    place.rx = ClampWide(rx);
    place.ry = ClampWide(ry);
    place.sy = place.ry <= 0 ? -kPortSideY : kPortSideY;
    if (switched || combi) {
      // Ports side by side on one edge take turns left and right.
      if (count == 1)
        place.sx = 0;
      else
        place.sx = has_previous && place.ry == previous_ry ? kPortSideX : -kPortSideX;
      if (combi) {
        if (IsInstanceOf(port, Str(names::kStrPortClassKind4)) ||
            IsInstanceOf(port, Str(names::kStrPortClassKind5))) {
          place.sy = 0;
          place.sx = place.rx < 0 ? -kPortSideX : kPortSideX;
        }
        if (NamedIn(component, Str(names::kStrLeftPortsSlot), port)) {
          place.sy = 0;
          place.sx = -kPortSideX;
        } else if (NamedIn(component, Str(names::kStrRightPortsSlot), port)) {
          place.sy = 0;
          place.sx = kPortSideX;
        }
        if (fixed_fourth && i == kFixedPortNumber) place.sy = place.sy * 5 / 2;
      }
    } else {
      place.sx = place.rx <= kRightOfCentre ? -kPortSideX : kPortSideX;
    }
    has_previous = true;
    previous_ry = place.ry;
    if (!knowledge_base) DrawPortDecorations(place);
  }
}

void DrawPortDecorations(const PortPlace& place) {
  KbObject* port = place.port;
  if (port->mark == kMarkInternal) return;
  const SheetRow* row = GetSheetRow(place.sheet);
  const bool running = Running(place.sheet);
  const SymbolPaintOptions& options = GetSymbolPaintOptions();
  DetailDrawing& draw = GetDetailDrawing();
  if (!running && !options.fixed_size_output && !options.large_label_mode)
    draw.PortCircle(place.sheet, place.angle, place.centre, {place.rx, place.ry},
                    kPortCircleRadius);
  if (row && row->view_options[kViewPortLabels]) DrawPortLabel(place);
  if (!KnowledgeBaseSheet(place.sheet)) DrawPortStateValue(place);
  if (place.component->circuit_word_a == kDrawKindSwitchedPosition2 && place.sy != 0 &&
      IsFlowPort(port)) {
    const char* type = kb::SlotText(port, Str(names::kStrPortExTypeSlot));
    const bool positive = PortFlow(port) > 0;
    const bool stubless =
        type && ((positive && std::strcmp(type, Str(names::kStrFirstStublessType)) == 0) ||
                 std::strcmp(type, Str(names::kStrSecondStublessType)) == 0);
    if (!stubless) {
      const int toward = place.sy < 0 ? kStubLength : -kStubLength;
      draw.TurnedLine(place.sheet, place.angle, place.mark, place.centre, {place.rx, place.ry},
                      {place.rx, ClampWide(std::int64_t{place.ry} + toward)}, 0);
    }
  }
}

}  // namespace view
