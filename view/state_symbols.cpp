#include "view/state_symbols.h"

#include <string>

#include "kb/kb_value.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "view/component_state.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace view {

const char* StateSymbolName(const ComponentFrame& f) {
  KbObject* o = f.object;
  const char* state_slot = kb::SlotText(o, Sym(names::kSymSwitchSlot));
  if (!state_slot || !*state_slot) return nullptr;
  // A state of another type than a name is no state.
  const char* state = kb::SlotText(o, state_slot);
  if (!state) return nullptr;
  const std::string facet = std::string(Str(names::kStrStatePrefix)) + state;
  const KbFacet* record = FindFacetRecord(o, state_slot, facet.c_str());
  return record ? kb::TextOf({record->type, record->value}) : nullptr;
}

}  // namespace view
