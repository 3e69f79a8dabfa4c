// The program's side of the running sheet and the status line: the run time in pane 1, the run
// word a cylinder's own row keeps, text widths as the sheet draws them, the help context of the
// next numbered message, and the group-name code of group symbols.
#include <cstdio>

#include "app/program/program_circuit_host.h"
#include "app/services/status_texts.h"
#include "dialogs/help_context.h"
#include "sheets/group_name_hash.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/measure_primitive.h"

namespace {

constexpr int kRunTimePane = 1;
// The symbol drawer's text fields, with which the model's texts are broken into lines.
constexpr int kSymbolTextSize = 14;
constexpr int kSymbolTextAlignment = 16;
constexpr int kSymbolTextFill = 5;
constexpr int kSymbolTextFillColour = 0x2000000;

}  // namespace

double ProgramCircuitHost::GetSheetRunTime(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  return row != nullptr ? row->run_clock : 0.0;
}

void ProgramCircuitHost::ShowRunTime(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  GetStatusPaneTexts().Set(kRunTimePane, text);
}

void ProgramCircuitHost::ResetSheetRunWord(int sheet) {
  if (SheetRow* row = GetSheetRow(sheet)) row->run_word = 0;
}

bool ProgramCircuitHost::MeasureSheetText(int sheet, const char* text, int* width) {
  if (text == nullptr) return false;
  DrawPrimitive record{};
  record.type = DrawPrimitiveType::kText;
  record.object_index = -1;
  record.sheet_row = sheet;
  record.fill_kind = kSymbolTextFill;
  record.fill_color = kSymbolTextFillColour;
  SetFontSize(record, kSymbolTextSize);
  record.alignment = kSymbolTextAlignment;
  record.text = const_cast<char*>(text);
  platform::Rect extent{};
  if (MeasurePrimitive(record, &extent, false) == 0) return false;
  *width = extent.right - extent.left;
  return true;
}

void ProgramCircuitHost::SetHelpContext(int context) { SetCurrentHelpTopic(context); }

int ProgramCircuitHost::HashGroupName(const char* text, int length) {
  return ::HashGroupName(text, length);
}
