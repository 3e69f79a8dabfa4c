// Finding slots and facets, and reading values.
#include <cstdint>

#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "names/predefined_symbols.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

// Bounds the recursion through parents, so a loop in the parent links ends as "not found" instead
// of exhausting the stack.
constexpr int kMaxInheritanceDepth = 1000;

// Own slots are ordered by their symbols' addresses.
std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Own slots are sorted by symbol address: test the ends first, then halve the interval.
int SearchOwnSlots(const KbObject* object, KbSymbol symbol) {
  // Returns the index among the object's own slots, or -1. The binary search relies on the address
  // order, so whoever adds a slot must keep it.
  const int count = object->slot_count;
  if (count == 0 || !symbol) return -1;
  KbSlot* const* slots = object->slots;
  const std::uintptr_t key = Address(symbol);
  if (slots[0]->name == symbol) return 0;
  if (slots[count - 1]->name == symbol) return count - 1;
  if (key < Address(slots[0]->name) || key > Address(slots[count - 1]->name)) return -1;
  // Both ends are already ruled out, so the key lies strictly between slots low and high; once
  // these are neighbours it is absent. With five slots and a key above slot 2, the probes are 2,
  // then 3, and the search ends.
  int low = 0, high = count - 1;
  while (high - low > 1) {
    const int mid = (low + high + 1) / 2;
    const std::uintptr_t at = Address(slots[mid]->name);
    if (at == key) return mid;
    if (at < key)
      low = mid;
    else
      high = mid;
  }
  return -1;
}

// Depth first through the parents, ROOT excluded.
int SearchAncestors(KbObject* object, KbSymbol symbol, KbObject** out_owner, int depth) {
  // The first hit wins, and a parent's whole ancestry is searched before the next parent. With
  // parents A and B, a slot held by A's own parent hides one held by B itself. The owner is
  // written only on a hit, and out_owner must not be null.
  if (depth > kMaxInheritanceDepth) return -1;
  KbObject* root = KbRoot();
  for (int i = 0; i < object->parent_count; ++i) {
    KbObject* parent = object->parents[i];
    if (parent == root) continue;
    const int own = SearchOwnSlots(parent, symbol);
    if (own >= 0) {
      *out_owner = parent;
      return own;
    }
    const int inherited = SearchAncestors(parent, symbol, out_owner, depth + 1);
    if (inherited >= 0) return inherited;
  }
  return -1;
}

// The slot that a reader sees: own, else inherited unless the name is never inherited.
KbSlot* VisibleSlot(KbObject* object, KbSymbol symbol, KbObject** out_owner) {
  // The never-inherited rule is asked only after the own slots failed, so an object still sees its
  // own slot of such a name. The index belongs to the owner's slot array, which may be an
  // ancestor's.
  if (!object || !symbol) return nullptr;
  KbObject* owner = object;
  int index = SearchOwnSlots(object, symbol);
  if (index < 0) {
    if (IsNeverInherited(symbol)) return nullptr;
    index = SearchAncestors(object, symbol, &owner, 0);
    if (index < 0) return nullptr;
  }
  if (out_owner) *out_owner = owner;
  return owner->slots[index];
}

const KbFacet* FindFacetBySymbol(const KbSlot* slot, KbSymbol symbol) {
  for (int i = 0; i < slot->facet_count; ++i)
    if (slot->facets[i]->name == symbol) return slot->facets[i];
  return nullptr;
}

// The facet that GetFacetValue reads: on the slot's holder, else asked of the holder's
// parents in order. Null when none holds it or its value is null.
const KbFacet* FindVisibleFacet(KbObject* object, KbSymbol slot_symbol, KbSymbol facet_symbol,
                                int depth) {
  // The search goes on from the parents of the slot's holder, not from those of the object asked
  // about. If the object inherits the slot from its first parent, its second parent is not asked
  // for the facet.
  if (depth > kMaxInheritanceDepth) return nullptr;
  KbObject* holder = nullptr;
  const KbSlot* slot = VisibleSlot(object, slot_symbol, &holder);
  if (!slot) return nullptr;
  // A facet on the holder itself is returned even when its value is 0, whereas one found through a
  // parent must have a non-zero value, or the next parent is tried.
  if (const KbFacet* facet = FindFacetBySymbol(slot, facet_symbol)) return facet;
  KbObject* root = KbRoot();
  for (int i = 0; i < holder->parent_count; ++i) {
    if (holder->parents[i] == root) continue;
    const KbFacet* facet =
        FindVisibleFacet(holder->parents[i], slot_symbol, facet_symbol, depth + 1);
    if (facet && facet->value) return facet;
  }
  return nullptr;
}

const KbFacet* ValueFacet(KbObject* object, const char* slot_name) {
  const KbSlot* slot = VisibleSlot(object, MakeSymbol(slot_name, 0), nullptr);
  return slot ? slot->facets[0] : nullptr;
}

double RealOf(const KbFacet* facet) {
  // Only a FLOAT word is a pointer to a double; any other type reads as 0.0.
  if (!facet || facet->type != kKbFloat || !facet->value) return 0.0;
  return *kb::PointerOf<const double>(facet->value);
}

}  // namespace

// Symbols are compared by pointer with the predefined ones, so a symbol that is not predefined is
// turned away before the loop.
bool IsNeverInherited(KbSymbol symbol) {
  static constexpr int kNeverInherited[] = {
      names::kSymIconText,   names::kSymSegmentLink, names::kSymGate,
      names::kSymLocalData,  names::kSymPortList,    names::kSymOwner,
      names::kSymRestOffset, names::kSymGeometryX1,  names::kSymGeometryX2,
      names::kSymGeometryY1, names::kSymGeometryY2,  names::kSymSegmentIndex};
  if (!IsPredefinedSymbol(symbol)) return false;
  for (int index : kNeverInherited)
    if (PredefinedSymbol(index) == symbol) return true;
  return false;
}

int FindSlotBySymbol(const KbObject* object, KbSymbol symbol) {
  return object ? SearchOwnSlots(object, symbol) : -1;
}

int FindOwnSlot(KbObject* object, const char* slot_name) {
  return FindSlotBySymbol(object, MakeSymbol(slot_name, 0));
}

// Does not apply the never-inherited rule; FindSlotOrInherited does that first. The index returned
// is valid in the owner's slots, so a caller that will use it must ask for the owner. On -1
// out_owner is left untouched.
int FindInheritedSlot(KbObject* object, KbSymbol symbol, KbObject** out_owner) {
  if (!object || !symbol) return -1;
  const int own = SearchOwnSlots(object, symbol);
  if (own >= 0) {
    if (out_owner) *out_owner = object;
    return own;
  }
  KbObject* owner = nullptr;
  const int index = SearchAncestors(object, symbol, &owner, 0);
  if (index >= 0 && out_owner) *out_owner = owner;
  return index;
}

int FindSlotOrInherited(KbObject* object, const char* slot_name, KbObject** out_owner) {
  KbSymbol symbol = MakeSymbol(slot_name, 0);
  if (!object || !symbol) return -1;
  const int own = SearchOwnSlots(object, symbol);
  // An own slot passes whatever its name; the rule only stops the search from going on to the
  // ancestors.
  if (own < 0 && IsNeverInherited(symbol)) return -1;
  return FindInheritedSlot(object, symbol, out_owner);
}

int FindFacet(const KbSlot* slot, const char* facet_name) {
  KbSymbol symbol = MakeSymbol(facet_name, 0);
  if (!slot || !symbol) return -1;
  for (int i = 0; i < slot->facet_count; ++i)
    if (slot->facets[i]->name == symbol) return i;
  return -1;
}

// Tells a missing slot from one whose value is 0, which GetSlotValue alone cannot. When the slot
// is missing, out_value is not written.
int HasSlot(KbObject* object, const char* slot_name, KbValue* out_value) {
  if (FindSlotOrInherited(object, slot_name, nullptr) < 0) return 0;
  if (out_value) *out_value = GetSlotValue(object, slot_name);
  return 1;
}

int HasFacet(KbObject* object, const char* slot_name, const char* facet_name) {
  const KbSlot* slot = VisibleSlot(object, MakeSymbol(slot_name, 0), nullptr);
  return slot && FindFacet(slot, facet_name) >= 0 ? 1 : 0;
}

// A result of -1 means single-valued or no slot at all, and 0 means an empty list. The list
// writers branch on the sign, so the two must stay distinct.
int GetValueCount(const KbSlot* slot) {
  // Every slot has its value facet; a list has the count facet besides.
  if (!slot || slot->facet_count < 2) return -1;
  const KbFacet* count = FindFacetBySymbol(slot, PredefinedSymbol(names::kSymCountFacet));
  return count ? static_cast<int>(count->value) : -1;
}

int GetSlotValueCount(KbObject* object, const char* slot_name) {
  return GetValueCount(VisibleSlot(object, MakeSymbol(slot_name, 0), nullptr));
}

int GetSlotValueType(KbObject* object, const char* slot_name) {
  const KbFacet* facet = ValueFacet(object, slot_name);
  return facet ? facet->type : 0;
}

KbValue GetSlotValue(KbObject* object, const char* slot_name) {
  const KbFacet* facet = ValueFacet(object, slot_name);
  return facet ? facet->value : 0;
}

double GetSlotReal(KbObject* object, const char* slot_name) {
  return RealOf(ValueFacet(object, slot_name));
}

// Meant for loops that count up from 0: reading element 0 looks the slot up and fills a one-entry
// cache, and higher indexes are answered from it. For four elements that is one lookup instead of
// four. The cache holds a bare pointer to the elements, so code that changes a list must raise the
// generation.
KbValue GetSlotListValue(KbObject* object, const char* slot_name, int index) {
  KbContext& kb = Kb();
  KbSymbol symbol = MakeSymbol(slot_name, 0);
  if (!object || !symbol || index < 0) return 0;
  ListReadCache& cache = kb.list_cache;
  if (index > 0 && cache.generation == kb.generation && cache.object == object &&
      cache.slot_name == symbol && index < cache.count)
    return cache.elements[index];

  const KbSlot* slot = VisibleSlot(object, symbol, nullptr);
  if (!slot) return 0;
  const int count = GetValueCount(slot);
  // A single-valued slot has count -1, so each index lands here: index 0 gives the value itself
  // and any higher one gives 0.
  if (index >= count) return index == 0 ? slot->facets[0]->value : 0;
  KbValue* elements = kb::ElementsOf(slot->facets[0]);
  // Only element 0 fills the cache; a lookup for a higher index empties it.
  if (index == 0)
    cache = ListReadCache{object, symbol, elements, count, kb.generation};
  else
    cache = ListReadCache{};
  return elements[index];
}

const KbFacet* FindSlotValueFacet(KbObject* object, const char* slot_name) {
  return ValueFacet(object, slot_name);
}

// For callers that already hold the symbol, which saves turning a name into one.
const KbFacet* FindSymbolValueFacet(KbObject* object, KbSymbol symbol) {
  const KbSlot* slot = VisibleSlot(object, symbol, nullptr);
  return slot ? slot->facets[0] : nullptr;
}

// Gives the facet itself, so a caller can read its type and tell a missing facet from one holding
// 0; GetFacetValue returns 0 for both.
const KbFacet* FindFacetRecord(KbObject* object, const char* slot_name, const char* facet_name) {
  KbSymbol facet_symbol = MakeSymbol(facet_name, 0);
  if (!facet_symbol) return nullptr;
  return FindVisibleFacet(object, MakeSymbol(slot_name, 0), facet_symbol, 0);
}

KbValue GetFacetValue(KbObject* object, const char* slot_name, const char* facet_name) {
  KbSymbol facet_symbol = MakeSymbol(facet_name, 0);
  if (!facet_symbol) return 0;
  const KbFacet* facet = FindVisibleFacet(object, MakeSymbol(slot_name, 0), facet_symbol, 0);
  return facet ? facet->value : 0;
}

// A facet of another type is not converted: an INT of 3 reads as 0.0, the same as a missing facet.
double GetFacetReal(KbObject* object, const char* slot_name, const char* facet_name) {
  KbSymbol facet_symbol = MakeSymbol(facet_name, 0);
  if (!facet_symbol) return 0.0;
  return RealOf(FindVisibleFacet(object, MakeSymbol(slot_name, 0), facet_symbol, 0));
}
