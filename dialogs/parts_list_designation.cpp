/*
 * Finds the designation text of a component and stores it in the component's slot. A text object
 * gives its own text; other objects try a manual designation, then a linked label, then the
 * nearest text with the same attachment on the sheet. The label set is gathered once per sheet and
 * can serve many components, but it holds plain object pointers and attachment words, so it must
 * be built anew after texts are deleted or attached elsewhere.
 */
#include "dialogs/parts_list_designation.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "dialogs/parts_list_slots.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"

namespace {

using circuit_slots::Str;

// Compared with a squared distance, so the limit is just under 10 units: gaps of 9 and 4 give 97
// and pass, 6 and 8 give 100 and do not.
constexpr std::int64_t kNearEnough = 100;
constexpr std::size_t kLabelCharacters = 200;
constexpr int kFirstObject = 2;

const char* TextSlot() { return Str(names::kStrTextObjectTextSlot); }

std::string TextOf(KbObject* text_object) {
  const char* text = kb::SlotText(text_object, TextSlot());
  return text ? text : "";
}

// Both unset counts as the same attachment.
bool SameAttachment(const kb::TypedWord& x, const kb::TypedWord& y) {
  if (x.type != y.type) return false;
  const char* tx = kb::TextOf(x);
  const char* ty = kb::TextOf(y);
  // Texts are compared by content, since equal texts may lie at different addresses; other values
  // compare by their word.
  if (tx && ty) return std::strcmp(tx, ty) == 0;
  return x.word == y.word;
}

std::string Remember(KbObject* object, std::string text) {
  kb::SetSlot(object, parts_list_slots::kDesignation, text.c_str());
  return text;
}

// Half the distance between the centres less both half lengths, in units of 1024. The spans 0 to
// 20480 and 30720 to 51200 give (30720 - 10240 - 10240) / 1024 = 10. Overlapping spans give 0, and
// the ends may come in either order.
std::int64_t AxisGap(std::int64_t a1, std::int64_t a2, std::int64_t b1, std::int64_t b2) {
  const std::int64_t distance = std::llabs((a1 + a2) - (b1 + b2)) / 2;
  const std::int64_t gap = (distance - std::llabs(a2 - a1) / 2 - std::llabs(b2 - b1) / 2) / 1024;
  return gap < 0 ? 0 : gap;
}

bool AnyObject(const KbObject*) { return true; }

}  // namespace

// A number counts as set when it is not 0, but a text counts whatever it holds, even when empty.
bool IsSlotSet(KbObject* object, const char* slot_name) {
  const kb::TypedWord word = kb::ReadSlotWord(object, slot_name);
  if (word.type == 0 || word.type == kKbNone) return false;
  if (word.type == kKbInt || word.type == kKbBoolean) return word.word != 0;
  return true;
}

std::int64_t GetTextBoxGap(const KbObject* a, const KbObject* b) {
  const std::int64_t gx = AxisGap(a->box[0], a->box[2], b->box[0], b->box[2]);
  const std::int64_t gy = AxisGap(a->box[1], a->box[3], b->box[1], b->box[3]);
  return gx * gx + gy * gy;
}

std::string StoredDesignation(KbObject* object) {
  const char* stored = object ? kb::SlotText(object, parts_list_slots::kDesignation) : nullptr;
  return stored ? stored : "";
}

std::string GetComponentDesignation(KbObject* object) {
  return GetComponentDesignation(object, AnyObject);
}

std::string GetComponentDesignation(KbObject* object, bool (*candidate)(const KbObject*)) {
  if (object == nullptr) return std::string();
  return GetComponentDesignation(object, DesignationLabels(object->sheet_row, candidate));
}

DesignationLabels::DesignationLabels(int sheet_row, bool (*candidate)(const KbObject*))
    : sheet_row_(sheet_row) {
  const char* slot = Str(names::kStrAttachmentSlot);
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet_row || !IsTextObject(o) || !candidate(o)) continue;
    const kb::TypedWord attachment = kb::ReadSlotWord(o, slot);
    labels_.push_back({o, attachment.type, attachment.word});
  }
}

KbObject* DesignationLabels::Nearest(KbObject* component) const {
  const kb::TypedWord attachment = kb::ReadSlotWord(component, Str(names::kStrAttachmentSlot));
  KbObject* nearest = nullptr;
  std::int64_t best = kNearEnough;
  for (const Label& label : labels_) {
    if (label.text == component) continue;
    const std::int64_t gap = GetTextBoxGap(component, label.text);
    // The strict comparison lets the earlier object in the table win between equally near labels.
    if (gap < best && SameAttachment(attachment, {label.attachment_type, label.attachment})) {
      best = gap;
      nearest = label.text;
    }
  }
  return nearest;
}

std::string GetComponentDesignation(KbObject* object, const DesignationLabels& labels) {
  if (object == nullptr) return std::string();
  if (IsTextObject(object)) return Remember(object, TextOf(object));
  // A manual designation is returned as stored and never overwritten.
  if (IsSlotSet(object, parts_list_slots::kManualDesignation)) {
    const char* stored = kb::SlotText(object, parts_list_slots::kDesignation);
    return stored ? stored : "";
  }
  KbObject* label = circuit_slots::LinkedObject(object, Str(names::kStrTextCompSlot));
  if (label && IsTextObject(label) && label->sheet_row == object->sheet_row)
    return Remember(object, TextOf(label));
  KbObject* nearest = object->sheet_row == labels.sheet_row() ? labels.Nearest(object) : nullptr;
  // Storing the empty text clears a designation left from a label that is no longer near.
  if (nearest == nullptr) return Remember(object, std::string());
  std::string text = TextOf(nearest).substr(0, kLabelCharacters);
  // Only the part before the first bar is kept, so "K1|pump" gives "K1"; without a bar the text
  // stays whole. Linked labels are not cut this way.
  text = text.substr(0, text.find('|'));
  return Remember(object, text);
}
