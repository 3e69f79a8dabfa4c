#pragma once
// The picture windows a component's picture command opens, found as the sheet table has them.
#include <string>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/predefined_symbols.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"

namespace program_window_test {

// The component's title, which also titles its picture window.
inline const char* Title(KbObject* o) {
  return kb::SlotText(o, circuit_slots::Sym(names::kSymTitle));
}

// The open picture window titled `title`, 0 when none is.
inline int PictureRow(const std::string& title) {
  for (int r = 1; r < SheetRowCount(); ++r)
    if (const SheetRow* s = GetSheetRow(r);
        s != nullptr && s->type == kSheetPicture && s->name && *s->name == title)
      return r;
  return 0;
}

inline int ActiveSheet() { return GetSheetTable().windows->GetActiveSheet(); }

}  // namespace program_window_test
