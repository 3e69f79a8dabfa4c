// Writing single values and facets.
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slot_internal.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/value_ownership.h"

namespace {

// An INT written to a FLOAT slot is taken in hundredths: 250 becomes 2.5.
constexpr double kIntToFloatScale = 0.01;

// Replaces a facet's single value: the new one is adopted before the old one is released, so
// a caller may hand back the very word it read.
void StoreValue(KbObject* holder, KbFacet* facet, int type, KbValue value) {
  const KbValue adopted = AdoptValue(holder, type, value);
  ReleaseValue(holder, facet->type, facet->value);
  facet->value = adopted;
  facet->type = type;
  BumpKbGeneration();
}

}  // namespace

// WritableSlot copies an inherited slot down first, so the write changes this object and leaves
// the parent as it was.
KbSlot* SetSlotValue(KbObject* object, const char* slot_name, int type, KbValue value) {
  if (!object) return nullptr;
  KbSlot* slot = WritableSlot(object, slot_name);
  if (!slot) return nullptr;
  NoteSlotEdit(slot->name);
  // The list has to go before StoreValue, which releases the old content of facet 0 as one single
  // value.
  DropList(object, slot);
  KbFacet* facet = slot->facets[0];
  if (type == kKbInt && facet->type == kKbFloat) {
    SetSlotReal(object, slot_name, static_cast<double>(value) * kIntToFloatScale);
    return slot;
  }
  StoreValue(object, facet, type, value);
  return slot;
}

KbSlot* SetSlotValueByName(const char* object_name, const char* slot_name, int type,
                           KbValue value) {
  return SetSlotValue(ObjectNamedOrNew(object_name), slot_name, type, value);
}

// Overwrites the number in place when the object's own slot holds a single FLOAT; otherwise the
// old value is replaced, whatever its type. The value comes back even if no slot could be made, so
// only the 0.0 for a null object hints at failure.
double SetSlotReal(KbObject* object, const char* slot_name, double value) {
  if (!object) return 0.0;
  const int own = FindOwnSlot(object, slot_name);
  if (own >= 0) {
    KbSlot* slot = object->slots[own];
    KbFacet* facet = slot->facets[0];
    // In a list the word points to the element array, and writing a double through it would
    // destroy the elements.
    if (facet->type == kKbFloat && facet->value && GetValueCount(slot) < 0) {
      *kb::PointerOf<double>(facet->value) = value;
      BumpKbGeneration();
      NoteSlotEdit(slot->name);
      return value;
    }
  }
  // Through the value word only when it is a FLOAT record; anything else is replaced.
  KbSlot* slot = WritableSlot(object, slot_name);
  if (!slot) return value;
  NoteSlotEdit(slot->name);
  DropList(object, slot);
  // Passing the address of a parameter works because the store copies a FLOAT it is handed.
  StoreValue(object, slot->facets[0], kKbFloat, kb::WordOf(&value));
  return value;
}

// An unknown name gives 0.0 and creates nothing, since the object is only looked up.
double SetSlotRealByName(const char* object_name, const char* slot_name, double value) {
  KbObject* object = FindObject(object_name);
  return object ? SetSlotReal(object, slot_name, value) : 0.0;
}

// Stores type and value as given: an INT 250 over a FLOAT facet stays INT 250, without the scaling
// of SetSlotValue.
KbFacet* SetFacetValue(KbObject* object, const char* slot_name, const char* facet_name, int type,
                       KbValue value) {
  if (!object) return nullptr;
  KbSlot* slot = WritableSlot(object, slot_name);
  if (!slot) return nullptr;
  const int index = AddFacet(slot, facet_name);
  // By now the slot may already have been copied down or added, and it stays even though the facet
  // failed.
  if (index < 0) return nullptr;
  NoteSlotEdit(slot->name);
  // Only the value facet carries the list, so writing another facet leaves the elements alone.
  // Facet 0 keeps its index when the count facet is deleted.
  if (index == 0) DropList(object, slot);
  KbFacet* facet = slot->facets[index];
  StoreValue(object, facet, type, value);
  return facet;
}

KbFacet* SetFacetValueByName(const char* object_name, const char* slot_name, const char* facet_name,
                             int type, KbValue value) {
  return SetFacetValue(ObjectNamedOrNew(object_name), slot_name, facet_name, type, value);
}

double SetFacetReal(KbObject* object, const char* slot_name, const char* facet_name, double value) {
  if (!object) return 0.0;
  const int own = FindOwnSlot(object, slot_name);
  if (own >= 0) {
    KbSlot* slot = object->slots[own];
    const int index = FindFacet(slot, facet_name);
    // The list test matters for index 0 only; other facets hold a single value even in a list
    // slot.
    if (index > 0 || (index == 0 && GetValueCount(slot) < 0)) {
      KbFacet* facet = slot->facets[index];
      if (facet->type == kKbFloat && facet->value) {
        *kb::PointerOf<double>(facet->value) = value;
        BumpKbGeneration();
        NoteSlotEdit(slot->name);
        return value;
      }
    }
  }
  SetFacetValue(object, slot_name, facet_name, kKbFloat, kb::WordOf(&value));
  return value;
}

double SetFacetRealByName(const char* object_name, const char* slot_name, const char* facet_name,
                          double value) {
  KbObject* object = FindObject(object_name);
  return object ? SetFacetReal(object, slot_name, facet_name, value) : 0.0;
}
