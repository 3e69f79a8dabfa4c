#pragma once
// Helpers shared by the slot writers; not for use outside the store.
#include "kb/kb_types.h"
#include "kb/objects.h"

// The object's own slot of that name: its own, else the inherited one copied down, else new.
KbSlot* WritableSlot(KbObject* object, const char* slot_name);
// Makes a list slot single-valued again: releases the elements and deletes the count facet.
void DropList(KbObject* object, KbSlot* slot);
// Makes a single-valued slot a list: a non-zero value becomes element 0. Returns the count.
int MakeList(KbSlot* slot);

// The object of that name for the ByName writers: CreateObject gives an existing object as it is
// and makes a missing one under ROOT.
inline KbObject* ObjectNamedOrNew(const char* name) {
  return name ? CreateObject(name, nullptr) : nullptr;
}
