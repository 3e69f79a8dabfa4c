// The store's operations adapted to the seeding callbacks. The library hands back the records
// that the create and find callbacks returned, so the casts below only ever undo our own.
//
// The callbacks run inside libvaldris: nothing may leave them as an exception. What the store
// throws (HandleOutOfMemory at the object limit, for one) is caught here; create and find then
// answer null, which ends the seeding, and a failed setter is remembered so that
// SeedKnowledgeBase reports the seeding as failed.
#include "kb/kb_seed_callbacks.h"

#include "kb/kb_context.h"
#include "kb/kb_types.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

bool g_callback_failed = false;

KbObject* Object(KbObjectHead* head) { return reinterpret_cast<KbObject*>(head); }
KbObjectHead* Head(KbObject* object) { return reinterpret_cast<KbObjectHead*>(object); }

KbObjectHead* Find(const char* name) noexcept {
  try {
    return Head(FindObject(name));
  } catch (...) {
    g_callback_failed = true;
    return nullptr;
  }
}

KbObjectHead* Create(const char* name, const char* const* parent_names) noexcept {
  try {
    return Head(CreateObject(name, parent_names));
  } catch (...) {
    g_callback_failed = true;
    return nullptr;
  }
}

void SetSlot(KbObjectHead* object, const char* slot, int type, KbSeedValue value) noexcept {
  try {
    SetSlotValue(Object(object), slot, type, value);
  } catch (...) {
    g_callback_failed = true;
  }
}

void AddValue(KbObjectHead* object, const char* slot, int unused, int type,
              KbSeedValue value) noexcept {
  try {
    AddSlotValue(Object(object), slot, unused, type, value);
  } catch (...) {
    g_callback_failed = true;
  }
}

void SetFacet(KbObjectHead* object, const char* slot, const char* facet, int type,
              KbSeedValue value) noexcept {
  try {
    SetFacetValue(Object(object), slot, facet, type, value);
  } catch (...) {
    g_callback_failed = true;
  }
}

void SetReal(KbObjectHead* object, const char* slot, double value) noexcept {
  try {
    SetSlotReal(Object(object), slot, value);
  } catch (...) {
    g_callback_failed = true;
  }
}

void SetFacetRealValue(KbObjectHead* object, const char* slot, const char* facet,
                       double value) noexcept {
  try {
    SetFacetReal(Object(object), slot, facet, value);
  } catch (...) {
    g_callback_failed = true;
  }
}

}  // namespace

const KbSeedCallbacks& KbSeedCallbacksOfStore() {
  static const KbSeedCallbacks table = {Find,     Create,  SetSlot,           AddValue,
                                        SetFacet, SetReal, SetFacetRealValue, nullptr};
  return table;
}

int SeedKnowledgeBase() {
  g_callback_failed = false;
  const KbSeedCallbacks& cb = KbSeedCallbacksOfStore();
  const int seeded = DLLInitKB(cb.find, cb.create, cb.set_slot, cb.add_value, cb.set_facet,
                               cb.set_slot_real, cb.set_facet_real, Kb().predefined);
  // A store that refused part of the seeding is not a seeded store.
  return seeded == 1 && !g_callback_failed ? 1 : 0;
}
