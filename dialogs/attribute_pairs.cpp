/*
 * Converts between the flat attribute list on an object, where names and values alternate, and a
 * vector of pairs the dialog can edit. It also decides whether an object is listed, sizes a text's
 * box by measuring the text as a draw primitive, and follows an object's link to its text. Nothing
 * is kept between calls; what is needed is read from the object's slots each time.
 */
#include "dialogs/attribute_pairs.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "dialogs/parts_list_slots.h"
#include "kb/draw_primitive.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "view/measure_primitive.h"

namespace {

namespace slot = parts_list_slots;
using circuit_slots::Str;

constexpr long kUsualAttributeMessages[] = {495, 496, 497, 498, 499, 502};
constexpr int kSystemSizeCode = -3;
// Ten grid units of 1024; the bottom margin is eight of them.
constexpr std::int64_t kRightMargin = 10240;
constexpr std::int64_t kBottomMargin = 8192;

// Stops at the limits instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int Clamped(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace

std::vector<AttributePair> ReadAttributePairs(KbObject* object) {
  std::vector<AttributePair> pairs;
  const int count = GetSlotValueCount(object, slot::kAttributes);
  if (count <= 0) return pairs;
  const int type = kb::ReadSlotWord(object, slot::kAttributes).type;
  // Rounds up for an odd last name: 5 stored values make 3 pairs.
  pairs.reserve(static_cast<std::size_t>(count + 1) / 2);
  for (int i = 0; i < count; i += 2) {
    const char* name = kb::TextOf({type, GetSlotListValue(object, slot::kAttributes, i)});
    const char* value = i + 1 < count
                            ? kb::TextOf({type, GetSlotListValue(object, slot::kAttributes, i + 1)})
                            : nullptr;
    // An element without text becomes an empty string instead of being dropped, so later names
    // stay with their own values.
    pairs.push_back({name ? name : "", value ? value : ""});
  }
  return pairs;
}

void WriteAttributePairs(KbObject* object, const std::vector<AttributePair>& pairs) {
  // The loop below appends, so without this the new pairs would follow the old ones.
  circuit_slots::DeleteOwnSlotNamed(object, slot::kAttributes);
  for (const AttributePair& pair : pairs) {
    kb::AppendSlot(object, slot::kAttributes, pair.name.c_str());
    kb::AppendSlot(object, slot::kAttributes, pair.value.c_str());
  }
}

void AddUsualAttributes(std::vector<AttributePair>& pairs, std::string (*name_of)(long message)) {
  // A single existing pair stays in front, which makes seven in all.
  if (pairs.size() >= 2) return;
  for (long message : kUsualAttributeMessages) pairs.push_back({name_of(message), ""});
}

bool AppearsInPartsLists(KbObject* object) {
  // The slot is read both as a truth value and as a number, and either reading can exclude the
  // object.
  const bool excluded = kb::ReadSlot<bool>(object, slot::kNotListed).value_or(false) ||
                        kb::ReadSlot<int>(object, slot::kNotListed).value_or(0) != 0;
  if (!excluded) return true;
  const char* part_number = kb::SlotText(object, slot::kPartNumber);
  const bool has_part_number = part_number != nullptr && *part_number != '\0';
  return GetSlotValueCount(object, slot::kAttributes) <= 0 && !has_part_number;
}

bool FitTextBox(int sheet, KbObject* text, long long x, long long y) {
  DrawPrimitive r{};
  r.type = DrawPrimitiveType::kText;
  r.sheet_row = sheet;
  int height = kb::ReadSlot<int>(text, Str(names::kStrTextObjectSizeSlot)).value_or(0);
  if (height < 1) height = kSystemSizeCode;
  SetFontSize(r, height);
  r.line_color = kb::ReadSlot<int>(text, Str(names::kStrTextObjectColourSlot)).value_or(0);
  r.font_style = kb::ReadSlot<int>(text, Str(names::kStrTextObjectStyleSlot)).value_or(0);
  const char* face = kb::SlotText(text, Str(names::kStrTextObjectFaceSlot));
  if (face != nullptr && *face != '\0') r.data = const_cast<char*>(face);
  const char* words = kb::SlotText(text, Str(names::kStrTextObjectTextSlot));
  r.text = const_cast<char*>(words != nullptr ? words : "");
  platform::Rect extent{};
  if (!MeasurePrimitive(r, &extent, true)) return false;
  // Widened to 64 bits before subtracting, so extreme extents cannot overflow; the result is
  // clamped only when stored.
  const std::int64_t width = std::int64_t{extent.right} - extent.left;
  const std::int64_t tall = std::int64_t{extent.bottom} - extent.top;
  const std::int64_t x2 = x + width + kRightMargin, y2 = y + tall + kBottomMargin;
  // Stored normalised, so that a box computed from odd values never comes out inverted.
  text->box[0] = Clamped(std::min<std::int64_t>(x, x2));
  text->box[1] = Clamped(std::min<std::int64_t>(y, y2));
  text->box[2] = Clamped(std::max<std::int64_t>(x, x2));
  text->box[3] = Clamped(std::max<std::int64_t>(y, y2));
  return true;
}

KbObject* LiveDesignationText(KbObject* object) {
  KbObject* linked = kb::SlotObject(object, Str(names::kStrTextCompSlot));
  // Validity is tested before the linked object's fields are read on the next line, because the
  // link may name an object that has been deleted.
  if (linked == nullptr || linked == object || !IsValidObject(linked)) return nullptr;
  return linked->sheet_row == object->sheet_row && IsTextObject(linked) ? linked : nullptr;
}
