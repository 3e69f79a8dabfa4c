/*
 * Resolves a label to the framed objects of one sheet that carry it. FindObjectsWithLabel walks
 * the object table for each question, while SheetLabelIndex reads the labels once in its
 * constructor and then answers from a map. Both take their texts from GetObjectLabel, apply the
 * same tests of sheet, mark, frame and exclusion list, and fill one shared buffer. A result must
 * therefore be used or copied before the next search of either kind.
 */
#include "kb/labels.h"

#include <array>
#include <cstdio>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"

namespace {

constexpr int kInternalMark = 4;

// The extra element keeps room for the closing null: a full result has objects at 0 to 126 and the
// null at 127.
std::array<KbObject*, kMaxLabelMatches + 1> g_matches;

bool IsSixLabelObject(KbObject* object) {
  return IsInstanceOf(object, names::StringTableText(names::kStrSixLabelClass)) != 0;
}

// The exclusion list is read from its first element up to one that is 0 or negative.
bool ExclusionListHolds(KbObject* object, KbValue number) {
  // The searches pass 0 when there is no asker, so such a search excludes nothing.
  if (number <= 0) return false;
  const char* slot = PredefinedSymbol(names::kSymExcludeList);
  const int count = GetSlotValueCount(object, slot);
  // A list of one may have been written as a single value.
  if (count <= 0)
    return GetSlotValueType(object, slot) == kKbInt && GetSlotValue(object, slot) == number;
  // With a list of 5, 8, 0, 9 the number 8 is found but 9 is not, because reading ends at the 0.
  for (int i = 0; i < count; ++i) {
    const KbValue element = GetSlotListValue(object, slot, i);
    if (element <= 0) break;
    if (element == number) return true;
  }
  return false;
}

}  // namespace

// The asker, its number and the first index differ from search to search, so these tests are left
// to Find.
SheetLabelIndex::SheetLabelIndex(int sheet_row) {
  const int count = ObjectTableCount();
  for (int i = 0; i < count; ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object == nullptr || object->sheet_row != sheet_row || object->mark == kInternalMark ||
        !IsFramedObject(object))
      continue;
    const int labels = IsSixLabelObject(object) ? kLabelsPerObject : 1;
    // All labels of one object are filed before the next object's turn, so a repeated one can only
    // be the last entry of its list and a look at back() is enough.
    for (int k = 0; k < labels; ++k) {
      const char* text = GetObjectLabel(object, k);
      if (text == nullptr) continue;
      std::vector<Entry>& entries = by_label_[NameComparisonKey(text)];
      // An object carrying the label twice is one match.
      if (entries.empty() || entries.back().object != object) entries.push_back({i, object});
    }
  }
}

KbObject** SheetLabelIndex::Find(const char* label, KbObject* asking_object,
                                 int first_index) const {
  int taken = 0;
  // Ending the buffer first makes a null or unknown label give an empty result instead of the
  // previous search's objects.
  g_matches[0] = nullptr;
  if (label == nullptr) return g_matches.data();
  auto found = by_label_.find(NameComparisonKey(label));
  if (found == by_label_.end()) return g_matches.data();
  const KbValue own_number =
      asking_object ? GetSlotValue(asking_object, PredefinedSymbol(names::kSymOwnNumber)) : 0;
  const int first = first_index < 0 ? 0 : first_index;
  for (const Entry& e : found->second) {
    if (taken >= kMaxLabelMatches) break;
    // `index` is the position in the object table, not in this list: with first_index 10, entries
    // from positions 4 and 12 leave only the second.
    if (e.index < first || e.object == asking_object) continue;
    if (ExclusionListHolds(e.object, own_number)) continue;
    g_matches[taken++] = e.object;
  }
  g_matches[taken] = nullptr;
  return g_matches.data();
}

const char* GetObjectLabel(KbObject* object, int index) {
  if (object == nullptr || index < 0) return nullptr;
  if (IsSixLabelObject(object)) {
    if (index >= kLabelsPerObject) return nullptr;
    char slot[64];
    std::snprintf(slot, sizeof slot, names::StringTableText(names::kStrLabelSlotFormat), index);
    return kb::SlotText(object, slot);
  }
  if (index != 0) return nullptr;
  const char* tag = kb::SlotText(object, PredefinedSymbol(names::kSymTag));
  if (tag != nullptr) return tag;
  // Class tests without caching a kind: a label search must not change what later searches
  // count as framed.
  if (IsInstanceOf(object, kb_class::kDxf) && IsInstanceOf(object, kb_class::kDdeOutput)) {
    // The mode is read at each call, so a SheetLabelIndex keeps the labels of the mode it was
    // built under.
    const int entry = GetCircuitHost().Options().dde_duv_mode == 0 ? names::kStrDdeLabelSlot
                                                                   : names::kStrDuvLabelSlot;
    return kb::SlotText(object, names::StringTableText(entry));
  }
  return nullptr;
}

KbObject** FindObjectsWithLabel(int sheet_row, const char* label, KbObject* asking_object,
                                int first_index) {
  int taken = 0;
  g_matches[0] = nullptr;
  if (label == nullptr) return g_matches.data();
  const KbValue own_number =
      asking_object ? GetSlotValue(asking_object, PredefinedSymbol(names::kSymOwnNumber)) : 0;
  const int count = ObjectTableCount();
  for (int i = first_index < 0 ? 0 : first_index; i < count && taken < kMaxLabelMatches; ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object == nullptr || object == asking_object || object->sheet_row != sheet_row ||
        object->mark == kInternalMark || !IsFramedObject(object))
      continue;
    const int labels = IsSixLabelObject(object) ? kLabelsPerObject : 1;
    for (int k = 0; k < labels; ++k) {
      const char* text = GetObjectLabel(object, k);
      if (text == nullptr || CompareNames(text, label) != 0) continue;
      // An excluded match of one label lets the next label try.
      if (ExclusionListHolds(object, own_number)) continue;
      g_matches[taken++] = object;
      // One matching label is enough; going on would enter the object again for a second equal
      // label.
      break;
    }
  }
  g_matches[taken] = nullptr;
  return g_matches.data();
}
