// The store's operations adapted to the seeding callbacks. The library hands back the records
// that the create and find callbacks returned, so the casts below only ever undo our own.
#include "kb/kb_seed_callbacks.h"

#include "kb/kb_context.h"
#include "kb/kb_types.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

KbObject* Object(KbObjectHead* head) { return reinterpret_cast<KbObject*>(head); }
KbObjectHead* Head(KbObject* object) { return reinterpret_cast<KbObjectHead*>(object); }

KbObjectHead* Find(const char* name) { return Head(FindObject(name)); }

KbObjectHead* Create(const char* name, const char* const* parent_names) {
  return Head(CreateObject(name, parent_names));
}

void SetSlot(KbObjectHead* object, const char* slot, int type, KbSeedValue value) {
  SetSlotValue(Object(object), slot, type, value);
}

void AddValue(KbObjectHead* object, const char* slot, int unused, int type, KbSeedValue value) {
  AddSlotValue(Object(object), slot, unused, type, value);
}

void SetFacet(KbObjectHead* object, const char* slot, const char* facet, int type,
              KbSeedValue value) {
  SetFacetValue(Object(object), slot, facet, type, value);
}

void SetReal(KbObjectHead* object, const char* slot, double value) {
  SetSlotReal(Object(object), slot, value);
}

void SetFacetRealValue(KbObjectHead* object, const char* slot, const char* facet, double value) {
  SetFacetReal(Object(object), slot, facet, value);
}

}  // namespace

const KbSeedCallbackTable& KbSeedCallbacksOfStore() {
  static const KbSeedCallbackTable table = {Find,     Create,  SetSlot,          AddValue,
                                            SetFacet, SetReal, SetFacetRealValue};
  return table;
}

int SeedKnowledgeBase() {
  const KbSeedCallbackTable& cb = KbSeedCallbacksOfStore();
  return DLLInitKB(cb.find, cb.create, cb.set_slot, cb.add_value, cb.set_facet, cb.set_slot_real,
                   cb.set_facet_real, Kb().predefined);
}
