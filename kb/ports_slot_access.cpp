/*
 * Gives port and wire code one way to read a slot, whether it holds a list, a single value or
 * nothing. LinkedObject, the value readers and the own-slot helpers answer a null object with an
 * empty result, while HasPortFlag hands its port straight to the slot calls. Slot names reach
 * these helpers as text, usually from Sym or Str.
 */
#include "kb/ports_slot_access.h"

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace circuit_slots {

const char* Sym(int index) { return PredefinedSymbol(index); }

const char* Str(int index) { return names::StringTableText(index); }

KbObject* LinkedObject(KbObject* object, const char* slot_name) {
  if (!object) return nullptr;
  KbObject* target = kb::SlotObject(object, slot_name);
  // Only a live object is followed: the word of a deleted one is never read through.
  return IsValidObject(target) ? target : nullptr;
}

std::vector<KbValue> ListValues(KbObject* object, const char* slot_name) {
  std::vector<KbValue> values;
  if (!object) return values;
  const int count = GetSlotValueCount(object, slot_name);
  // A negative count means the slot is no list, so its type decides: above kKbNone there is one
  // value, otherwise none.
  if (count < 0) {
    if (GetSlotValueType(object, slot_name) > kKbNone)
      values.push_back(GetSlotValue(object, slot_name));
    return values;
  }
  values.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values.push_back(GetSlotListValue(object, slot_name, i));
  return values;
}

int ValueCount(KbObject* object, const char* slot_name) {
  if (!object) return 0;
  const int count = GetSlotValueCount(object, slot_name);
  if (count >= 0) return count;
  return GetSlotValueType(object, slot_name) > kKbNone ? 1 : 0;
}

int DeleteOwnSlotNamed(KbObject* object, const char* slot_name) {
  if (!object) return 0;
  const int index = FindOwnSlot(object, slot_name);
  // An inherited slot has no own index, so it ends here and the class keeps its slot.
  if (index < 0) return 0;
  DeleteSlot(object, index);
  return 1;
}

bool HasOwnSlot(KbObject* object, const char* slot_name) {
  return object && FindOwnSlot(object, slot_name) >= 0;
}

bool HasPortFlag(KbObject* port) {
  const char* slot = Sym(names::kSymPortFlag);
  return GetSlotValueType(port, slot) > kKbNone && GetSlotValue(port, slot) != 0;
}

}  // namespace circuit_slots
