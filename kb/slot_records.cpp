// Building and deleting slot and facet records, and copying an inherited slot down.
#include <algorithm>
#include <cstdint>

#include "core/error_report.h"
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/slot_internal.h"
#include "kb/value_ownership.h"
#include "names/predefined_symbols.h"

namespace {

constexpr long kErrorSlotWithoutFacets = 2032;
constexpr long kErrorListFull = 2463;
constexpr long kErrorNullHeapStringInSlot = 1807;

// Slots are kept in the order of their symbols' addresses.
bool SymbolBefore(const KbSlot* a, const KbSlot* b) {
  // Pointers to unrelated records have no order the language guarantees for <, so the addresses
  // are compared as integers. The order holds only for this run of the program.
  return reinterpret_cast<std::uintptr_t>(a->name) < reinterpret_cast<std::uintptr_t>(b->name);
}

// Gives the index of the facet with this symbol, appending one of type none if the slot lacks it.
// An existing facet is returned untouched, even in a full slot; -1 comes back only when a new one
// will not fit.
int AddFacetBySymbol(KbSlot* slot, KbSymbol symbol) {
  for (int i = 0; i < slot->facet_count; ++i)
    if (slot->facets[i]->name == symbol) return i;
  if (slot->facet_count >= kKbMaxByteCount) {
    ReportErrorCode(kErrorListFull, kKbModuleA, kKbModuleB);
    return -1;
  }
  if (slot->facet_count == 0) ReportErrorCode(kErrorSlotWithoutFacets, kKbModuleA, kKbModuleB);
  slot->facets = GrowForAppend(slot->facets, slot->facet_count);
  slot->facets[slot->facet_count] = NewFacet(symbol);
  return slot->facet_count++;
}

// Finds which live object holds this slot, through the referrer list of the OBJECT value it
// keeps: DeleteFacet is given only the slot.
KbObject* HolderOfSlot(const KbSlot* slot, const KbFacet* facet) {
  // The search starts from the target's referrer list, so it must run before the value is
  // released, while the holder is still entered there.
  const KbObject* target = kb::Decode<KbObject*>(facet).value_or(nullptr);
  if (!IsValidObject(target)) return nullptr;
  for (int i = 0; i < target->referrer_count; ++i) {
    // A holder may refer to the target through some other slot, so a match needs this very slot
    // record among its slots.
    KbObject* holder = target->referrers[i];
    for (int s = 0; s < holder->slot_count; ++s)
      if (holder->slots[s] == slot) return holder;
  }
  return nullptr;
}

// Frees the records alone. Strings, lists and object references in the facets must be released
// first, as DeleteSlot does.
void FreeSlotRecords(KbSlot* slot) {
  for (int i = 0; i < slot->facet_count; ++i) FreeFacetRecord(slot->facets[i]);
  FreePointerArray(slot->facets);
  FreeSlotRecord(slot);
}

}  // namespace

KbFacet* NewFacet(KbSymbol symbol) {
  KbFacet* facet = AllocFacetRecord();
  facet->name = symbol;
  facet->value = 0;
  facet->type = kKbNone;
  return facet;
}

// Builds a slot that belongs to no object yet; AddSlot links it in. The value facet goes in at
// index 0 here, which lets the writers use facets[0] without a search.
KbSlot* NewSlot(KbSymbol symbol) {
  KbSlot* slot = AllocSlotRecord();
  slot->name = symbol;
  slot->facets = AllocArrayOf<KbFacet>(2);
  slot->facets[0] = NewFacet(PredefinedSymbol(names::kSymValueFacet));
  slot->facet_count = 1;
  return slot;
}

// Gives the object's own slot, new or existing, without looking at parents: a new slot starts
// empty even where a parent has a value. GetOwnSlot is the one that copies the inherited value
// down.
KbSlot* AddSlot(KbObject* object, const char* slot_name) {
  KbSymbol symbol = MakeSymbol(slot_name, 1);
  if (!object || !symbol) return nullptr;
  // Looked up before the limit is tested, so a full object still hands out the slots it has, and
  // an existing slot leaves the drawing cache and the generation alone.
  const int own = FindSlotBySymbol(object, symbol);
  if (own >= 0) return object->slots[own];
  if (object->slot_count >= kKbMaxByteCount) {
    ReportErrorCode(kErrorListFull, kKbModuleA, kKbModuleB);
    return nullptr;
  }
  ReleaseDrawingCache(object);
  BumpKbGeneration();
  NoteSlotEdit(symbol);
  KbSlot* slot = NewSlot(symbol);
  object->slots = GrowForAppend(object->slots, object->slot_count);
  // Insert in address order: the same result as appending and re-sorting.
  KbSlot** end = object->slots + object->slot_count;
  // With symbols at 0x10 and 0x30 and a new one at 0x20, this finds index 1; 0x30 moves to index 2
  // and the new slot takes 1. Slot indexes from before the call may therefore be off by one, while
  // slot pointers stay good.
  KbSlot** at = std::upper_bound(object->slots, end, slot, SymbolBefore);
  std::move_backward(at, end, end + 1);
  *at = slot;
  ++object->slot_count;
  return slot;
}

int AddFacet(KbSlot* slot, const char* facet_name) {
  KbSymbol symbol = MakeSymbol(facet_name, 1);
  if (!slot || !symbol) return -1;
  return AddFacetBySymbol(slot, symbol);
}

// Facets are matched by name, so those found only in the target stay. A facet that cannot be added
// is skipped and the rest are still copied.
void CopySlotValues(KbObject* object, const KbSlot* source, KbSlot* target) {
  if (!source || !target) return;
  BumpKbGeneration();
  NoteSlotEdit(target->name);
  const int list_count = GetValueCount(source);
  for (int i = 0; i < source->facet_count; ++i) {
    const KbFacet* from = source->facets[i];
    const int index = AddFacetBySymbol(target, from->name);
    if (index < 0) continue;
    KbFacet* to = target->facets[index];
    ReleaseFacetValue(object, to, -1);
    to->type = from->type;
    // In a list, facet 0 holds an array of words, so each element is adopted on its own: for a
    // count of 3, three words. The count facet itself comes over as a plain value in the other
    // branch.
    if (i == 0 && list_count >= 0) {
      const KbValue* elements = kb::ElementsOf(from);
      KbValue* words = AllocWordArray(PointerArrayCapacityFor(list_count));
      for (int e = 0; e < list_count; ++e) words[e] = AdoptValue(object, from->type, elements[e]);
      kb::SetElements(to, words);
    } else {
      to->value = AdoptValue(object, from->type, from->value);
    }
  }
}

KbSlot* GetOwnSlot(KbObject* object, const char* slot_name) {
  if (!object) return nullptr;
  const int own = FindOwnSlot(object, slot_name);
  if (own >= 0) return object->slots[own];
  KbObject* holder = nullptr;
  const int index = FindSlotOrInherited(object, slot_name, &holder);
  if (index < 0) return nullptr;
  const KbSlot* source = holder->slots[index];
  KbSlot* slot = AddSlot(object, slot_name);
  if (slot) CopySlotValues(object, source, slot);
  return slot;
}

// Refuses index 0, as a slot must keep its value facet. The last facet fills the gap, so order is
// lost: deleting 1 of facets 0 to 3 puts facet 3 at index 1.
void DeleteFacet(KbSlot* slot, int facet_index) {
  if (!slot || facet_index <= 0 || facet_index >= slot->facet_count) return;
  BumpKbGeneration();
  NoteSlotEdit(slot->name);
  KbFacet* facet = slot->facets[facet_index];
  if (facet->type == kKbObjectValue) {
    if (KbObject* holder = HolderOfSlot(slot, facet))
      ReleaseValue(holder, facet->type, facet->value);
  } else {
    ReleaseValue(nullptr, facet->type, facet->value);
  }
  FreeFacetRecord(facet);
  slot->facets[facet_index] = slot->facets[slot->facet_count - 1];
  slot->facets[--slot->facet_count] = nullptr;
}

// Returns the number of slots left, which for an index out of range is the unchanged count.
int DeleteSlot(KbObject* object, int slot_index) {
  if (!object) return 0;
  if (slot_index < 0 || slot_index >= object->slot_count) return object->slot_count;
  ReleaseDrawingCache(object);
  BumpKbGeneration();
  KbSlot* slot = object->slots[slot_index];
  NoteSlotEdit(slot->name);
  // Read before the loop, because the loop releases the count facet too.
  const int list_count = GetValueCount(slot);
  for (int i = 0; i < slot->facet_count; ++i) {
    KbFacet* facet = slot->facets[i];
    if (facet->type == kKbHeapString && !facet->value && !(i == 0 && list_count >= 0))
      ReportErrorCode(kErrorNullHeapStringInSlot, kKbModuleA, kKbModuleB);
    ReleaseFacetValue(object, facet, i == 0 ? list_count : -1);
  }
  FreeSlotRecords(slot);
  // Closing the gap by shifting, not by swapping in the last slot, keeps the address order
  // AddSlot's search relies on.
  std::move(object->slots + slot_index + 1, object->slots + object->slot_count,
            object->slots + slot_index);
  object->slots[--object->slot_count] = nullptr;
  return object->slot_count;
}

void DeleteAllSlots(KbObject* object) {
  while (object && object->slot_count > 0) DeleteSlot(object, 0);
}

// Counts rather than switches: calls with 1, 1 and 0 leave the flag one higher, so each set needs
// its own clear.
void SetKbWriteFlag(int flag) { Kb().write_flag += flag ? 1 : -1; }

KbSlot* WritableSlot(KbObject* object, const char* slot_name) {
  if (KbSlot* own = GetOwnSlot(object, slot_name)) return own;
  return AddSlot(object, slot_name);
}

// Turns a list back into a single-value slot. The elements go first, while the count facet can
// still tell how many there are.
void DropList(KbObject* object, KbSlot* slot) {
  if (slot->facet_count < 2) return;
  const int count_index = FindFacet(slot, PredefinedSymbol(names::kSymCountFacet));
  if (count_index < 0) return;
  BumpKbGeneration();
  ReleaseFacetValue(object, slot->facets[0], GetValueCount(slot));
  DeleteFacet(slot, count_index);
}

// Turns a single value into a list and returns its length. A value word of 7 becomes a one-element
// array with count 1; a zero word counts as no value and gives an empty list.
int MakeList(KbSlot* slot) {
  const int existing = GetValueCount(slot);
  if (existing >= 0) return existing;
  // Tested before facet 0 is touched: with its word turned into an array but no room for the count
  // facet, readers would take the array for a single value.
  if (slot->facet_count >= kKbMaxByteCount) {
    ReportErrorCode(kErrorListFull, kKbModuleA, kKbModuleB);
    return -1;
  }
  BumpKbGeneration();
  KbFacet* value = slot->facets[0];
  KbValue* elements = AllocWordArray(2);
  int count = 0;
  // The word moves into the array without being adopted again, so the store still holds just one
  // copy.
  if (value->value) elements[count++] = value->value;
  kb::SetElements(value, elements);
  const int count_index = AddFacetBySymbol(slot, PredefinedSymbol(names::kSymCountFacet));
  if (count_index >= 0) {
    slot->facets[count_index]->type = kKbInt;
    slot->facets[count_index]->value = count;
  }
  return count;
}
