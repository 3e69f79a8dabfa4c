/*
 * Edits a parts list's properties in three steps: its slots are read into a record, the dialog
 * changes the record, and a changed record is written back to the slots. A snapshot taken before
 * the dialog decides whether anything is written at all. The sort column needs a translation each
 * way, since the list stores a count over its visible columns while the dialog works with a
 * position among all its columns; SortColumnPosition and SortColumnCount do this, both counting
 * from kFirstColumnCount.
 */
#include "dialogs/parts_list_properties_edit.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "dialogs/dialog_help_topics.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "dialogs/layer_choices.h"
#include "dialogs/parts_list_properties_dialog.h"
#include "dialogs/parts_list_slots.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/numbered_texts.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

namespace slot = parts_list_slots;
using circuit_slots::Str;
using circuit_slots::Sym;

constexpr long kTitleText = 3023;
constexpr int kFirstColumnCount = 3;

// An integer slot, or the number a text slot holds; 0 for none.
long long ListSlotNumber(KbObject* object, const char* name) {
  const kb::TypedWord word = kb::ReadSlotWord(object, name);
  if (word.type == kKbInt || word.type == kKbBoolean) return static_cast<int>(word.word);
  if (const char* text = kb::TextOf(word)) return std::strtoll(text, nullptr, 10);
  return 0;
}

// Clamps, so that an oversized number in a slot does not wrap to an unrelated value.
int ToInt(long long v) {
  return static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long PlaceNumber(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// Every pair of the list's "attrib" slot, however many; a name without a place text has "".
ColumnPairs ReadColumns(KbObject* list) {
  ColumnPairs columns;
  const int count = GetSlotValueCount(list, slot::kAttributes);
  const int type = kb::ReadSlotWord(list, slot::kAttributes).type;
  // Names stand at even elements and their places at the odd ones after them. An odd count leaves
  // the last name without a place, which the bound check catches.
  for (int i = 0; i < count; i += 2) {
    const char* name = kb::TextOf({type, GetSlotListValue(list, slot::kAttributes, i)});
    const char* place = i + 1 < count
                            ? kb::TextOf({type, GetSlotListValue(list, slot::kAttributes, i + 1)})
                            : nullptr;
    columns.emplace_back(name ? name : "", place ? place : "");
  }
  return columns;
}

}  // namespace

int SortColumnPosition(const ColumnPairs& columns, long long stored) {
  // The visible columns in the order of their places (a stable sort keeps equal places in
  // pair order), whatever numbers the places are.
  std::vector<std::pair<long long, int>> visible;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const long long place = PlaceNumber(columns[i].second);
    if (place >= 1) visible.emplace_back(place, static_cast<int>(i) + 1);
  }
  std::stable_sort(visible.begin(), visible.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // With A "2", B "-1" and C "1" the visible order is C, A, counted 3 and 4. A stored 4 therefore
  // returns A's position, 1.
  long long count = kFirstColumnCount;
  for (const auto& [place, position] : visible) {
    if (count == stored) return position;
    ++count;
  }
  return ToInt(stored);
}

long long SortColumnCount(const ColumnPairs& stored_columns, const ColumnPairs& edited,
                          int position) {
  if (position < 1 || position > static_cast<int>(stored_columns.size())) return 0;
  const std::string& chosen = stored_columns[position - 1].first;
  // The edited columns must already stand in place order, as the dialog's OnOK leaves them; the
  // places are tested only for being visible. For C "1", B "-2", A "3" and A chosen, C counts 3, B
  // is skipped and the result is 4.
  long long count = kFirstColumnCount;
  for (const auto& [name, place] : edited) {
    if (PlaceNumber(place) < 1) continue;
    if (name == chosen) return count;
    ++count;
  }
  return 0;
}

int EditPartsListProperties(KbObject* list) {
  SetCurrentHelpTopic(kHelpTopicPartsListProperties);
  const char* title_text = GetResourceText(kTitleText);
  const std::string title = title_text != nullptr ? title_text : "";
  const int row = list->sheet_row;

  PartsListPropertiesRecord record;
  record.text_height = static_cast<int>(
      std::clamp<long long>(ListSlotNumber(list, Str(names::kStrTextSizeSlot)), 1, 127));
  record.summary = ListSlotNumber(list, slot::kSummary) != 0;
  record.item_list = !record.summary;
  const long long sort = ListSlotNumber(list, slot::kSortDirection);
  // 1 is ascending and 2 descending; any other number opens as unsorted, so exactly one radio is
  // set.
  record.not_sorted = sort != 1 && sort != 2;
  record.ascending = sort == 1;
  record.descending = sort == 2;
  record.include_project = ListSlotNumber(list, slot::kWholeProject) != 0;
  record.sort_numbers = ListSlotNumber(list, slot::kSortAsNumbers) == 1;
  record.number_rows = ListSlotNumber(list, slot::kNoItemNumbers) == 0;
  record.anchor = ToInt(ListSlotNumber(list, slot::kAnchor));
  record.layer_index = ToInt(ListSlotNumber(list, Sym(names::kSymLayer)) - 1);
  FillLayerChoices(row, record.layer_names, record.layer_index);
  const ColumnPairs stored_columns = ReadColumns(list);
  record.columns = stored_columns;
  record.sort_column = SortColumnPosition(stored_columns, ListSlotNumber(list, slot::kSortColumn));

  // Taken after FillLayerChoices, which gets the record's layer fields, so that only what the
  // dialog changed shows in the comparison.
  const PartsListPropertiesRecord snapshot = record;
  if (RunPartsListPropertiesDialog(record, title) != 1 || record == snapshot) return 0;

  // Comes before the first slot is written, while the list still has its old values.
  RecordUndoReplacedObject(row, nullptr, list);
  // The slot counts layers from 1, the record from 0. An index outside the range leaves the slot
  // alone.
  if (record.layer_index >= 0 && record.layer_index < kLayerCount)
    kb::SetSlot(list, Sym(names::kSymLayer), record.layer_index + 1);
  kb::SetSlot(list, slot::kSummary, record.summary != 0);
  kb::SetSlot(list, slot::kSortDirection, record.ascending + 2 * record.descending);
  kb::SetSlot(list, slot::kWholeProject, record.include_project != 0);
  kb::SetSlot(list, slot::kSortAsNumbers, record.sort_numbers != 0);
  kb::SetSlot(list, slot::kNoItemNumbers, record.number_rows == 0);
  kb::SetSlot(list, slot::kAnchor, record.anchor);
  kb::SetSlot(list, Str(names::kStrTextSizeSlot), record.text_height);
  DeselectObjectsOnLockedLayers(row);

  // Each edited place goes into the first pair of the same name, where it stands in the slot.
  std::unordered_map<std::string, std::size_t> pair_of;
  for (std::size_t k = 0; k < stored_columns.size(); ++k)
    pair_of.emplace(stored_columns[k].first, k);
  // The dialog may return the columns in a new order, so they are matched by name. Pair k has its
  // name at element 2k and its place at 2k + 1; for pair 2 only element 5 is written.
  for (const auto& [name, place] : record.columns) {
    const auto at = pair_of.find(name);
    if (at != pair_of.end())
      kb::SetSlotElement(list, slot::kAttributes, static_cast<int>(2 * at->second + 1),
                         place.c_str());
  }
  const long long count = SortColumnCount(stored_columns, record.columns, record.sort_column);
  // A name, not a string: the circuit file and undo keep only named values.
  kb::SetSlot(list, slot::kSortColumn, kb::Symbol{MakeSymbol(std::to_string(count).c_str(), 1)});
  return 1;
}
