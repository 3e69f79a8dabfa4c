/*
 * Scans the object table for marked objects of the sheet and copies the text of the single match
 * out of its slot.
 */
#include "view/sheet_text_object.h"

#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "names/string_table.h"

namespace {
constexpr int kFirstObject = 2;  // the table's first two entries are the store's own
constexpr int kSelectedMark = 1;
}  // namespace

std::optional<std::string> FindSheetTextObject(int sheet) {
  KbObject* found = nullptr;
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != sheet || o->mark != kSelectedMark) continue;
    // A second selected object of whatever kind ends the scan; the kind is tested only after the
    // loop.
    if (found != nullptr) return std::nullopt;
    found = o;
  }
  if (found == nullptr || !IsTextObject(found)) return std::nullopt;
  const char* text = kb::SlotText(found, names::StringTableText(names::kStrTextObjectTextSlot));
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}
