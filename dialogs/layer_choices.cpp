/*
 * Builds the list afresh on each call; a sheet without a row or layer block gets numbers for
 * names, so the third entry is then "3".
 */
#include "dialogs/layer_choices.h"

#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

void FillLayerChoices(int sheet, std::vector<std::string>& names, int& index) {
  const SheetRow* row = GetSheetRow(sheet);
  const SheetLayerBlock* block = row != nullptr ? row->layers.get() : nullptr;
  names.clear();
  for (int i = 0; i < kLayerCount; ++i) {
    const bool named = block != nullptr && !block->names[i].empty();
    names.push_back(named ? block->names[i] : std::to_string(i + 1));
  }
  if (index < 0 || index >= kLayerCount) index = 0;
}
