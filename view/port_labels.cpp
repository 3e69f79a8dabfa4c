/*
 * Draws a port's text label, taking the port's own label first and the component's numbered slot
 * otherwise, and shifting it by that slot's facets.
 */
#include "view/port_labels.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kb/kb_value.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "view/detail_drawing.h"
#include "view/state_diagram_layout.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {
namespace {
constexpr int kNoBackground = 0x1000000;
constexpr int kCentred = 16;
}  // namespace

void DrawPortLabel(const PortPlace& place) {
  const SheetRow* row = GetSheetRow(place.sheet);
  if ((row && row->type == kSheetKnowledgeBase) || GetSymbolPaintOptions().preview_mode) return;
  char slot[64];
  std::snprintf(slot, sizeof slot, Str(names::kStrPortLabelFormat), place.number);
  const char* text = kb::SlotText(place.port, Sym(names::kSymLabel));
  // This text on the port suppresses the label altogether, so the component's slot is not
  // consulted.
  if (text && std::strcmp(text, Str(names::kStrPortNoLabelText)) == 0) return;
  if (!text) text = kb::SlotText(place.component, slot);
  if (!text) return;
  // The offsets come from the component's slot even when the port supplied the text, and a missing
  // facet counts as 0. One facet unit is 1024 drawing units: 3 moves a label from 5000 to 8072.
  const int fx = kb::ReadFacet<int>(place.component, slot, Sym(names::kSymXFacet)).value_or(0);
  const int fy = kb::ReadFacet<int>(place.component, slot, Sym(names::kSymYFacet)).value_or(0);
  const platform::Point at{ClampedUnits(place.rx + fx * 1024.0),
                           ClampedUnits(place.ry + fy * 1024.0)};
  // Labels of a component turned by a quarter stay upright.
  const int text_angle = place.angle == 90 || place.angle == 270 ? 360 - place.angle : 0;
  // A place at 90 passes a text angle of 270, and one at 270 passes 90.
  GetDetailDrawing().TurnedLabel(place.sheet, place.angle, place.mark, place.centre, at, text,
                                 kCentred, kNoBackground, false, text_angle);
}

}  // namespace view
