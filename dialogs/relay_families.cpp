/*
 * Carries a family's extra state between a component's slots and the radio words and flag B of a
 * record. Reading fills the record; storing compares it both with the record as opened and with
 * the component, and writes only what differs. The change test and the writer go through the same
 * conditions, so the test is true exactly when the writer would write something. A condition added
 * to one must be added to the other.
 */
#include "dialogs/relay_families.h"

#include <string>

#include "core/checked_format.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/reset_values.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"

namespace {

using circuit_slots::Str;

constexpr const char* kUnknownFacet = "UNKNOWN";
constexpr int kSwitchTypes = 3;

// The set flag has a slot of its own, named after the state slot. The name comes back as a
// temporary string, so its c_str() is good only within the calling expression.
std::string StateFlagSlot(const char* slot) {
  return FormatChecked(Str(names::kStrDerivedFlagFormat), {slot});
}

// Null equals nothing, not even another null, so a slot without text leaves both radio words at 0.
bool SameText(const char* a, const char* b) {
  return a != nullptr && b != nullptr && CompareNames(a, b) == 0;
}

// The text the record chooses; null when neither word is set (the slot then keeps its own).
const char* ChosenState(const ComponentFamily& family, const ParameterRecord& record) {
  // The first word wins should both be set.
  if (record.radio[0] != 0) return family.state_texts[0];
  if (record.radio[1] != 0) return family.state_texts[1];
  return nullptr;
}

// 1-3 for the chosen radio word, 0 when none is.
int ChosenSwitchType(const ParameterRecord& record) {
  for (int i = 0; i < kSwitchTypes; ++i)
    if (record.radio[i] != 0) return i + 1;
  return 0;
}

// A component without a type reads as 0, which matches no radio word.
int StoredSwitchType(KbObject* component) {
  return kb::ReadSlot<int>(component, Str(names::kStrSwitchTypeSlot)).value_or(0);
}

bool StoredFlag(KbObject* component, const char* slot) {
  return kb::ReadSlot<bool>(component, StateFlagSlot(slot).c_str()).value_or(false);
}

bool StoredUnknown(KbObject* component, const char* slot) {
  return kb::ReadFacet<bool>(component, slot, kUnknownFacet).value_or(false);
}

// A running count that differs from the one a run starts with.
bool RestoreChanges(const ComponentFamily& family, KbObject* component) {
  if (family.state_restored_slot == 0) return false;
  const char* slot = Str(family.state_restored_slot);
  const auto initial = kb::ReadFacet<double>(component, slot, Str(names::kStrInitialValueFacet));
  // Without the facet, or without the slot on the component itself, there is nothing to restore.
  // An initial value of 0 and a count of 7 give true.
  return initial && FindOwnSlot(component, slot) >= 0 && GetSlotReal(component, slot) != *initial;
}

// Compared with the record as opened, not with the component: a stored state that fits neither
// text stays untouched until the user changes a radio word or the flag.
bool StateEdited(const ParameterRecord& record, const ParameterRecord& opened) {
  return record.radio != opened.radio || record.flag_b != opened.flag_b;
}

}  // namespace

bool MatchesDrawingCondition(const ComponentFamily& family, KbObject* component) {
  // The sign picks the condition: 0 takes any component, a positive value needs a drawing list, a
  // negative one needs it absent. With -1 and no list, false == false matches.
  if (family.state_drawing_list == 0) return true;
  // A drawing list is a plain word of the store: any word at all counts.
  const bool drawn = GetSlotValue(component, kSwitchDrawingSlot) != 0;
  return drawn == (family.state_drawing_list > 0);
}

void ReadFamilyState(const ComponentFamily& family, KbObject* component, ParameterRecord& record) {
  if (family.state_switch_type) {
    const int type = StoredSwitchType(component);
    // Type 2 gives the words 0, 1, 0; a type outside 1 to 3 clears all three.
    for (int i = 0; i < kSwitchTypes; ++i) record.radio[i] = type == i + 1 ? 1 : 0;
  }
  if (family.state_slot == nullptr) return;
  const char* text = kb::SlotText(component, family.state_slot);
  record.radio[0] = SameText(text, family.state_texts[0]) ? 1 : 0;
  record.radio[1] = SameText(text, family.state_texts[1]) ? 1 : 0;
  record.flag_b = StoredFlag(component, family.state_slot) ? 1 : 0;
}

bool FamilyStateChanges(const ComponentFamily& family, KbObject* component,
                        const ParameterRecord& record, const ParameterRecord& opened) {
  // Asked before the edit test, because a run can have moved the count while the user changed no
  // state.
  if (RestoreChanges(family, component)) return true;
  if (!StateEdited(record, opened)) return false;
  if (family.state_switch_type) {
    const int type = ChosenSwitchType(record);
    if (type != 0 && type != StoredSwitchType(component)) return true;
  }
  if (family.state_slot == nullptr) return false;
  const char* slot = family.state_slot;
  const char* chosen = ChosenState(family, record);
  if (chosen != nullptr && !SameText(chosen, kb::SlotText(component, slot))) return true;
  // The facet is the inverse of the set flag. With flag B at 0 and neither value stored, the facet
  // reads false but should be true, so this counts as a change.
  return StoredUnknown(component, slot) != (record.flag_b == 0) ||
         StoredFlag(component, slot) != (record.flag_b != 0);
}

void WriteFamilyState(const ComponentFamily& family, KbObject* component,
                      const ParameterRecord& record, const ParameterRecord& opened) {
  if (RestoreChanges(family, component))
    RestoreSlotInitialValue(component, Str(family.state_restored_slot));
  if (!StateEdited(record, opened)) return;
  if (family.state_switch_type) {
    const int type = ChosenSwitchType(record);
    // Type 0 means no radio was chosen; the stored type is then kept.
    if (type != 0 && type != StoredSwitchType(component))
      kb::SetSlot(component, Str(names::kStrSwitchTypeSlot), type);
  }
  if (family.state_slot != nullptr) {
    const char* slot = family.state_slot;
    const char* chosen = ChosenState(family, record);
    if (chosen != nullptr && !SameText(chosen, kb::SlotText(component, slot)))
      kb::SetSlot(component, slot, kb::Symbol{MakeSymbol(chosen, 1)});
    // Only what differs is written: an edit of the label alone stays a texts-only step.
    if (StoredUnknown(component, slot) != (record.flag_b == 0))
      kb::SetFacet(component, slot, kUnknownFacet, record.flag_b == 0);
    if (StoredFlag(component, slot) != (record.flag_b != 0))
      kb::SetSlot(component, StateFlagSlot(slot).c_str(), record.flag_b != 0);
  }
}

int FixedSwitchVariant(KbObject* component) {
  return IsInstanceOf(component, Str(names::kStrSensorRailClass)) ? 1 : 0;
}
