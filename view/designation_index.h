#pragma once
// A contact finds the element that actuates it (relay coil, valve, sensor) by designation. The
// index holds every actuating element of the store under its designation, and every sensor
// rail under the names of its marks, in table order; it is rebuilt on the first lookup after
// an edit that can change an answer (a designation, a mark name, a class, an object made or
// deleted: kb/slot_watch.h). A lookup costs a hash probe, a designation nobody bears as well.
#include "kb/kb_types.h"

// The first object of the table, on the object's sheet and other than it, that actuates it:
// a sensor rail with a mark of the object's designation, or an actuating element of that
// designation. Null when there is none or the object has no designation.
KbObject* IndexedActuatingElement(KbObject* object);
// The same by walking the object table: the index switched off, and the tests' reference.
KbObject* WalkForActuatingElement(KbObject* object);

// On by default; tests switch it off to compare.
void SetDesignationIndexEnabled(bool enabled);
bool DesignationIndexEnabled();
