/*
 * Keeps a table of line widths and the width now in force, all in one static state. The table is
 * filled from the ini file on first use through Table, and WriteLineWidths changes file and table
 * together. SelectObjectLineWidth turns an object's number into the current width, which
 * CurrentLineWidth then returns until the next selection or reset.
 */
#include "view/line_widths.h"

#include <cstdlib>
#include <optional>

#include "kb/kb_types.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

namespace view {
namespace {

struct LineWidthState {
  std::optional<LinePens> table;  // none until first use
  int current = 0;
  std::optional<LineWidthIni> ini;
  SheetPensLookup pens;
};

LineWidthState& State() {
  static LineWidthState state;
  return state;
}

LineWidthIni Ini() {
  if (State().ini) return *State().ini;
  return {platform::SettingsFilePath(), "Kestrane"};
}

std::string KeyOf(int number) { return "WIDTH" + std::to_string(number); }

LinePens& Table() {
  if (!State().table) {
    // The table must exist before ReadLineWidths runs, and that function fills it directly: going
    // through Table there could call back into itself.
    State().table.emplace();
    State().table->fill(0);
    ReadLineWidths();
  }
  return *State().table;
}

}  // namespace

// A table already read stays as it is; ReadLineWidths must be called to take the values from the
// new place.
void SetLineWidthIni(const LineWidthIni& location) { State().ini = location; }
void SetSheetPensLookup(SheetPensLookup lookup) { State().pens = std::move(lookup); }

void ReadLineWidths() {
  if (!State().table) State().table.emplace();
  const LineWidthIni ini = Ini();
  for (int i = 0; i < kLineWidthCount; ++i) {
    (*State().table)[i] =
        static_cast<int>(platform::GetProfileInt(ini.section, KeyOf(i + 1), 0, ini.path));
  }
}

int GetLineWidth(int index) {
  if (index < 0 || index >= kLineWidthCount) return 0;
  return Table()[index];
}

int WriteLineWidths(const int* widths) {
  // A non-null array must hold kLineWidthCount values.
  if (widths == nullptr) return 0;
  LinePens& table = Table();
  const LineWidthIni ini = Ini();
  for (int i = 0; i < kLineWidthCount; ++i) {
    platform::WriteProfileString(ini.section, KeyOf(i + 1), std::to_string(widths[i]), ini.path);
    table[i] = widths[i];
  }
  return 1;
}

void SelectObjectLineWidth(KbObject* object) {
  LineWidthState& state = State();
  if (object == nullptr) {
    state.current = 0;
    return;
  }
  const char* slot = PredefinedSymbol(names::kSymLineWidth);
  long number = 0;
  if (GetSlotValueType(object, slot) == kKbInt)
    number = static_cast<long>(GetSlotValue(object, slot));
  // Number 3 picks entry 2. Zero, a negative number or a slot that is not an integer picks entry
  // 0, while a number above 8 gives width 0.
  long n = number - 1;
  if (n < 0) n = 0;
  if (n >= kLineWidthCount) {
    state.current = 0;
    return;
  }
  if (state.pens) {
    // A sheet with pens of its own overrides the table; a null answer falls through to it.
    if (const LinePens* pens = state.pens(object->sheet_row)) {
      state.current = (*pens)[static_cast<std::size_t>(n)];
      return;
    }
  }
  state.current = Table()[static_cast<std::size_t>(n)];
}

int CurrentLineWidth() { return State().current; }

void ResetLineWidths() { State() = LineWidthState{}; }

}  // namespace view
