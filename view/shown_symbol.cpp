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
  // A sensor rail on its cylinder is drawn along it with its marks, whatever symbol its class
  // gives it for a rail on its own.
  if (IsInstanceOf(o, names::StringTableText(names::kStrSensorRailClass)) &&
      kb::ReadSlot<KbObject*>(o, names::StringTableText(names::kStrAttachmentSlot))
              .value_or(nullptr) != nullptr)
    return nullptr;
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
