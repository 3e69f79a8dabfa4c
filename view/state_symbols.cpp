/*
 * Finds the symbol of a component's switching state: the state's name behind a prefix names a
 * facet on the state slot, and that facet's text is the symbol. Limit buttons and switch contacts
 * first ask the element their designation leads to. ResolveStateSymbol draws no marker itself, so
 * it can serve outputs that need just the name; StateSymbolName adds the marker.
 */
#include "view/state_symbols.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/painter_drawing.h"
#include "view/state_diagram_layout.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {

const char* FacetText(KbObject* o, const char* slot, const char* facet) {
  const KbFacet* record = FindFacetRecord(o, slot, facet);
  return record ? kb::TextOf({record->type, record->value}) : nullptr;
}

bool IsSwitchKind(int kind) {
  return kind == kDrawKindMakeContact || kind == kDrawKindBreakContact ||
         kind == kDrawKindChangeoverContact;
}

bool OfSwitchClass(KbObject* o) {
  for (int kind : {kDrawKindMakeContact, kDrawKindBreakContact, kDrawKindChangeoverContact}) {
    if (IsOfDrawKind(o, kind)) return true;
  }
  return false;
}

// The second marker beside a component in its marked state; upright when turned half round.
void DrawMarkedStateMarker(const ComponentFrame& f) {
  KbObject* marker = f.markers[1];
  if (marker == nullptr || marker == f.object || !IsValidObject(marker)) return;
  const auto corner = MarkedStateMarkerCorner(f.x, f.y, f.half_width, f.half_height, f.angle);
  if (!corner) return;
  // Angle and mark are set on the marker itself before it is drawn, and they remain on it
  // afterwards.
  kb::SetSlot(marker, Sym(names::kSymAngle), MarkedStateMarkerAngle(f.angle));
  marker->mark = f.mark;
  GetPainterDrawing().Component(f.sheet, marker, corner->x, corner->y);
}

}  // namespace

std::optional<platform::Point> MarkedStateMarkerCorner(int x0, int y0, int half_width,
                                                       int half_height, int angle) {
  const double x = x0, y = y0, hw = half_width, hh = half_height;
  double px, py;
  switch (angle) {
    case 0:
      // With x and y at 0 and a half height of 20480 the corner is (-10240, 2048).
      px = x - 10240, py = y + hh - 18432;
      break;
    case 90:
      px = x + hw - 18432, py = y + 2 * hh + 10240;
      break;
    case 180:
      px = x + 2 * hw + 3072, py = y + hh - 18432;
      break;
    case 270:
      px = x + hw + 18432, py = y - 10240;
      break;
    // An angle other than the four quarter turns has no corner, and the caller then draws no
    // marker.
    default:
      return std::nullopt;
  }
  return platform::Point{ClampedUnits(px), ClampedUnits(py)};
}

int MarkedStateMarkerAngle(int angle) { return angle == 180 ? 0 : angle; }

const char* ResolveStateSymbol(KbObject* o, int kind, bool* in_marked_state) {
  if (in_marked_state) *in_marked_state = false;
  const char* state_slot = kb::SlotText(o, Sym(names::kSymSwitchSlot));
  if (!state_slot || !*state_slot) return nullptr;
  const char* marked = kb::SlotText(o, Str(names::kStrMarkedStateSlot));
  // When the override slot names another slot, the state is read from there, but the facet is
  // still looked up on the state slot.
  const char* holder = kb::SlotText(o, Str(names::kStrStateOverrideSlot));
  // A state of another type than a name is no state.
  const char* state = kb::SlotText(o, holder && *holder ? holder : state_slot);
  const std::string facet = std::string(Str(names::kStrStatePrefix)) + (state ? state : "");
  const char* symbol = nullptr;
  if (kind == kDrawKindLimitButton || IsSwitchKind(kind)) {
    const char* designation = kb::SlotText(o, Str(names::kStrDesignationSlot));
    KbObject* element = designation && *designation ? FindVariantObject(o, designation) : nullptr;
    if (element) {
      // The state is passed by address, so this call can replace it; the marked test below then
      // compares the replaced one, while facet keeps the name built before.
      symbol = SelectActuatorFacet(o, element, state_slot, marked, facet.c_str(), &state);
    } else if (OfSwitchClass(o)) {
      symbol = SelectSwitchTypeFacet(o, facet.c_str(), nullptr);
    }
  }
  // Also the fallback for buttons and contacts whose element or switch class gave no symbol.
  if (!symbol && state) symbol = FacetText(o, state_slot, facet.c_str());
  if (in_marked_state) *in_marked_state = marked && state && std::strcmp(marked, state) == 0;
  return symbol;
}

const char* StateSymbolName(const ComponentFrame& f) {
  bool marked = false;
  const char* symbol = ResolveStateSymbol(f.object, f.kind, &marked);
  if (marked) DrawMarkedStateMarker(f);
  return symbol;
}

}  // namespace view
