#include "view/shown_symbol.h"

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/component_state.h"
#include "view/state_symbols.h"
#include "view/switched_positions.h"

namespace view {

const char* ShownSymbolName(KbObject* o, int sheet_row) {
  const SheetRow* row = GetSheetRow(sheet_row);
  const bool running = row && row->run_state != 0;
  const bool knowledge_base = row && row->type == kSheetKnowledgeBase;
  const bool circuit = !row || row->type == kSheetCircuit;
  // A sensor rail shows its marks along its cylinder, no symbol of the table: the scale bar its
  // class names stands in only until it finds its cylinder, which a reopened circuit's rail
  // does again when it is drawn. Its parts-list row and its DXF blocks stay the same either way.
  if (IsInstanceOf(o, names::StringTableText(names::kStrSensorRailClass))) return nullptr;
  const char* symbol = kb::SlotText(o, names::StringTableText(names::kStrStoppedSymbolSlot));
  if (!symbol) symbol = kb::SlotText(o, PredefinedSymbol(names::kSymSymbolName));
  const int kind = ComponentDrawKind(o);
  if (circuit && (kind == kDrawKindSwitchedPosition || kind == kDrawKindSecondSwitchedPosition)) {
    const ShownPosition shown =
        ResolveShownPosition(o, kind == kDrawKindSecondSwitchedPosition, running);
    symbol = PositionSymbol(o, shown.position);
  }
  if (!knowledge_base || running) {
    if (const char* state_symbol = ResolveStateSymbol(o, kind, nullptr)) symbol = state_symbol;
  }
  return symbol;
}

}  // namespace view
