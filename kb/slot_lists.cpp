// Multi-valued slots: appending, inserting, overwriting and removing elements.
#include <algorithm>

#include "core/error_report.h"
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/slot_internal.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/value_ownership.h"
#include "names/predefined_symbols.h"

namespace {

constexpr long kErrorListFull = 2463;
constexpr long kErrorNullHeapStringInList = 1604;

// Facet 0 is the value facet. Its word leads to the element array only while the slot is a list,
// so call this after MakeList or after GetValueCount gave 0 or more.
KbValue* Elements(const KbSlot* slot) { return kb::ElementsOf(slot->facets[0]); }

// The count facet must already exist, because the index found is used unchecked. The callers make
// sure of it through MakeList or a count of at least 0.
void SetCount(KbSlot* slot, int count) {
  const int index = FindFacet(slot, PredefinedSymbol(names::kSymCountFacet));
  slot->facets[index]->type = kKbInt;
  slot->facets[index]->value = count;
}

// A list has one element type, the value facet's. An element of another type may join only
// when neither type owns or tracks its words, or the list is empty: otherwise a later release
// would free an INT as a pointer.
bool TypeFits(const KbSlot* slot, int count, int type) {
  const int list_type = slot->facets[0]->type;
  if (count == 0 || list_type == type || list_type == kKbNone) return true;
  return !IsTrackedType(list_type) && !IsTrackedType(type);
}

// The own list slot to add to, or null when the list cannot take another element.
KbSlot* ListSlotForInsert(KbObject* object, const char* slot_name, int type, int* out_count) {
  KbSlot* slot = WritableSlot(object, slot_name);
  if (!slot) return nullptr;
  // The type is tested before MakeList so that a refused element leaves a single-valued slot
  // single. A single value of 0 counts as no element and accepts any type.
  if (GetValueCount(slot) < 0 && !TypeFits(slot, slot->facets[0]->value ? 1 : 0, type))
    return nullptr;
  const int count = MakeList(slot);
  if (count < 0 || !TypeFits(slot, count, type)) return nullptr;
  if (count >= kMaxListElements) {
    ReportErrorCode(kErrorListFull, kKbModuleA, kKbModuleB);
    return nullptr;
  }
  *out_count = count;
  return slot;
}

// The own slot for an in-place edit; an inherited list is copied down first.
KbSlot* OwnListSlot(KbObject* object, const char* slot_name) {
  // Unlike WritableSlot, this gives null instead of a new slot when neither the object nor an
  // ancestor has one of that name.
  if (!object || FindSlotOrInherited(object, slot_name, nullptr) < 0) return nullptr;
  return GetOwnSlot(object, slot_name);
}

}  // namespace

KbSlot* AddSlotValue(KbObject* object, const char* slot_name, int /*unused*/, int type,
                     KbValue value) {
  if (!object) return nullptr;
  int count = 0;
  KbSlot* slot = ListSlotForInsert(object, slot_name, type, &count);
  if (!slot) return nullptr;
  // The value is adopted only after all refusals are past, so on a null return it has not been
  // taken over.
  const KbValue adopted = AdoptValue(object, type, value);
  KbFacet* facet = slot->facets[0];
  kb::SetElements(facet, GrowWordsForAppend(Elements(slot), count));
  // The array is fetched again through the facet because growing it may have moved it.
  Elements(slot)[count] = adopted;
  SetCount(slot, count + 1);
  facet->type = type;
  // The list cache of GetSlotListValue is valid for one generation only; without this step a
  // reader could follow a pointer to the array as it was before growing.
  BumpKbGeneration();
  NoteSlotEdit(slot->name);
  return slot;
}

KbSlot* AddSlotValueByName(const char* object_name, const char* slot_name, int unused, int type,
                           KbValue value) {
  return AddSlotValue(ObjectNamedOrNew(object_name), slot_name, unused, type, value);
}

KbSlot* InsertSlotValue(KbObject* object, const char* slot_name, int index, int type,
                        KbValue value) {
  if (!object || index < 0) return nullptr;
  ReleaseDrawingCache(object);
  int count = 0;
  KbSlot* slot = ListSlotForInsert(object, slot_name, type, &count);
  // An index equal to the count is allowed and appends.
  if (!slot || index > count) return nullptr;
  const KbValue adopted = AdoptValue(object, type, value);
  KbFacet* facet = slot->facets[0];
  kb::SetElements(facet, GrowWordsForAppend(Elements(slot), count));
  KbValue* elements = Elements(slot);
  // Moves from the back because the ranges overlap. Inserting at 1 into three elements shifts
  // element 2 to 3, then 1 to 2, and leaves place 1 free.
  std::move_backward(elements + index, elements + count, elements + count + 1);
  elements[index] = adopted;
  SetCount(slot, count + 1);
  facet->type = type;
  BumpKbGeneration();
  NoteSlotEdit(slot->name);
  return slot;
}

// Returns -1 without a slot, 0 when the index or type is refused, 1 for a single value
// overwritten, else the unchanged element count.
int SetSlotListValue(KbObject* object, const char* slot_name, int index, int type, KbValue value) {
  KbSlot* slot = OwnListSlot(object, slot_name);
  if (!slot) return -1;
  const int count = GetValueCount(slot);
  if (count < 0) {
    // A single value is element 0 of its slot: overwrite it.
    if (index != 0) return 0;
    SetSlotValue(object, slot_name, type, value);
    return 1;
  }
  if (index < 0 || index >= count || !TypeFits(slot, count, type)) return 0;
  KbFacet* facet = slot->facets[0];
  KbValue* elements = Elements(slot);
  // Adopting comes before releasing, so that a value which is the old element itself still exists
  // when it is taken over.
  const KbValue adopted = AdoptValue(object, facet->type, value);
  ReleaseValue(object, facet->type, elements[index]);
  elements[index] = adopted;
  BumpKbGeneration();
  NoteSlotEdit(slot->name);
  return count;
}

// Returns the number of elements left, 0 also for an index out of range, and -1 when there is no
// slot.
int RemoveSlotValue(KbObject* object, const char* slot_name, int index) {
  KbSlot* slot = OwnListSlot(object, slot_name);
  if (!slot) return -1;
  ReleaseDrawingCache(object);
  const int count = GetValueCount(slot);
  // This covers a single value (count -1), an empty list and a list of one: the whole slot goes,
  // so removal here never leaves an empty list behind.
  if (index == 0 && count <= 1) {
    DeleteSlot(object, FindSlotBySymbol(object, slot->name));
    return 0;
  }
  if (index < 0 || index >= count) return 0;
  KbFacet* facet = slot->facets[0];
  KbValue* elements = Elements(slot);
  if (facet->type == kKbHeapString && !elements[index])
    ReportErrorCode(kErrorNullHeapStringInList, kKbModuleA, kKbModuleB);
  ReleaseValue(object, facet->type, elements[index]);
  // Removing index 1 of four moves elements 2 and 3 to 1 and 2. Place 3 is then zeroed, since its
  // word now belongs to place 2, and the count becomes 3.
  std::move(elements + index + 1, elements + count, elements + index);
  elements[count - 1] = 0;
  SetCount(slot, count - 1);
  BumpKbGeneration();
  NoteSlotEdit(slot->name);
  return count - 1;
}
