#pragma once
// The sheet row a program handler acts on: a row in use, null otherwise.
#include "sheets/sheet_table.h"

inline SheetRow* ProgramSheetRow(int sheet) {
  SheetRow* row = sheet >= 1 ? GetSheetRow(sheet) : nullptr;
  return row != nullptr && row->name ? row : nullptr;
}
