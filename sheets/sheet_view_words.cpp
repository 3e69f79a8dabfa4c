/*
 * Turns a sheet key's value into a new display word and stores it where the row's view words live,
 * in the row itself or in the table's shared defaults. The change returned names which of the two
 * was written, so a caller can tell a one-window change from a change of the defaults.
 */
#include "sheets/sheet_view_words.h"

#include "sheets/sheet_table.h"

DisplayState GetDisplayState(int word, const DisplayQuantity& quantity) {
  // The first bit wins should a word carry both.
  if (word & quantity.first_bit) return DisplayState::kSelected;
  if (word & quantity.second_bit) return DisplayState::kAll;
  return DisplayState::kNone;
}

int SetDisplayState(int word, const DisplayQuantity& quantity, DisplayState state) {
  // Clearing both bits first keeps the states exclusive; kNone then needs no bit of its own.
  word &= ~(quantity.first_bit | quantity.second_bit);
  if (state == DisplayState::kSelected) word |= quantity.first_bit;
  if (state == DisplayState::kAll) word |= quantity.second_bit;
  return word;
}

// With value 0x0004, word 0 becomes 0x0002, then 0x0004, then 0 again; the other quantities' bits
// stay as they are.
int NextDisplayWord(int word, int value) {
  for (const DisplayQuantity& quantity : kDisplayQuantities) {
    if (quantity.key_value != value) continue;
    switch (GetDisplayState(word, quantity)) {
      case DisplayState::kNone:
        return SetDisplayState(word, quantity, DisplayState::kSelected);
      case DisplayState::kSelected:
        return SetDisplayState(word, quantity, DisplayState::kAll);
      case DisplayState::kAll:
        return SetDisplayState(word, quantity, DisplayState::kNone);
    }
  }
  // Reached by values outside the table, such as kDisplayUnitsBit.
  return word ^ value;
}

bool EditsDefaultViewOptions(int row) {
  const SheetRow* r = GetSheetRow(row);
  if (r == nullptr || !r->name) return false;
  return r->type == kSheetKnowledgeBase || (r->type == kSheetLibrary && r->library_number > 0);
}

SheetViewOptions* EditedViewOptions(int row) {
  SheetRow* r = GetSheetRow(row);
  if (r == nullptr || !r->name) return nullptr;
  return EditsDefaultViewOptions(row) ? &GetSheetTable().options.view_options : &r->view_options;
}

DisplayWordChange ChangeSheetDisplayWord(int row, int value) {
  SheetViewOptions* options = EditedViewOptions(row);
  if (options == nullptr || value == 0) return DisplayWordChange::kNone;
  (*options)[kViewValues] = NextDisplayWord((*options)[kViewValues], value);
  return EditsDefaultViewOptions(row) ? DisplayWordChange::kDefaults : DisplayWordChange::kRow;
}
