#pragma once
// Slots, facets and typed values. Facet 0 of every slot, the value facet, holds the slot's
// value; a slot with a count facet holds a list. Readers look in the object, then in its
// parents depth first; writers first copy an inherited slot down into the object.
//
// Ownership: every writer keeps its own copy of what it is handed. A STRING, heap string or
// FLOAT value passed in (by pointer) stays the caller's; the store copies it, and frees its
// copy when the value is replaced or removed. OBJECT values are not owned: each one enters its
// holder in the target's referrer list, and deleting the target clears the value.
#include "kb/kb_types.h"

// Finding slots and facets.
int FindOwnSlot(KbObject* object, const char* slot_name);
int FindSlotBySymbol(const KbObject* object, KbSymbol symbol);
int FindInheritedSlot(KbObject* object, KbSymbol symbol, KbObject** out_owner);
int FindSlotOrInherited(KbObject* object, const char* slot_name, KbObject** out_owner);
int FindFacet(const KbSlot* slot, const char* facet_name);
int HasSlot(KbObject* object, const char* slot_name, KbValue* out_value);
int HasFacet(KbObject* object, const char* slot_name, const char* facet_name);
int GetValueCount(const KbSlot* slot);
int GetSlotValueCount(KbObject* object, const char* slot_name);
int GetSlotValueType(KbObject* object, const char* slot_name);
// 1 for the predefined names that are only ever read from the object itself.
bool IsNeverInherited(KbSymbol symbol);

// Reading values.
KbValue GetSlotValue(KbObject* object, const char* slot_name);
double GetSlotReal(KbObject* object, const char* slot_name);
KbValue GetSlotListValue(KbObject* object, const char* slot_name, int index);
KbValue GetFacetValue(KbObject* object, const char* slot_name, const char* facet_name);
double GetFacetReal(KbObject* object, const char* slot_name, const char* facet_name);
// The facet records the readers above take their type and word from (null when there is
// none): the typed readers of kb_value.h read both from one lookup.
const KbFacet* FindSlotValueFacet(KbObject* object, const char* slot_name);
const KbFacet* FindFacetRecord(KbObject* object, const char* slot_name, const char* facet_name);
// FindSlotValueFacet by a symbol resolved once (MakeSymbol or WatchSlotName), for loops over
// many objects: no name lookup per call.
const KbFacet* FindSymbolValueFacet(KbObject* object, KbSymbol symbol);

// Writing values.
KbSlot* SetSlotValue(KbObject* object, const char* slot_name, int type, KbValue value);
KbSlot* SetSlotValueByName(const char* object_name, const char* slot_name, int type, KbValue value);
double SetSlotReal(KbObject* object, const char* slot_name, double value);
double SetSlotRealByName(const char* object_name, const char* slot_name, double value);
KbFacet* SetFacetValue(KbObject* object, const char* slot_name, const char* facet_name, int type,
                       KbValue value);
KbFacet* SetFacetValueByName(const char* object_name, const char* slot_name, const char* facet_name,
                             int type, KbValue value);
double SetFacetReal(KbObject* object, const char* slot_name, const char* facet_name, double value);
double SetFacetRealByName(const char* object_name, const char* slot_name, const char* facet_name,
                          double value);
KbSlot* AddSlotValue(KbObject* object, const char* slot_name, int unused, int type, KbValue value);
KbSlot* AddSlotValueByName(const char* object_name, const char* slot_name, int unused, int type,
                           KbValue value);
KbSlot* InsertSlotValue(KbObject* object, const char* slot_name, int index, int type,
                        KbValue value);
int SetSlotListValue(KbObject* object, const char* slot_name, int index, int type, KbValue value);
int RemoveSlotValue(KbObject* object, const char* slot_name, int index);

// Slot and facet records.
KbSlot* AddSlot(KbObject* object, const char* slot_name);
KbSlot* NewSlot(KbSymbol symbol);
KbFacet* NewFacet(KbSymbol symbol);
int AddFacet(KbSlot* slot, const char* facet_name);
KbSlot* GetOwnSlot(KbObject* object, const char* slot_name);
void CopySlotValues(KbObject* object, const KbSlot* source, KbSlot* target);
int DeleteSlot(KbObject* object, int slot_index);
void DeleteAllSlots(KbObject* object);
void DeleteFacet(KbSlot* slot, int facet_index);

void SetKbWriteFlag(int flag);

// A list holds at most this many elements.
inline constexpr int kMaxListElements = 10001;
