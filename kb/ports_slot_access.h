#pragma once
// Small readers and writers of the link slots that ports, wires, groups and junctions carry.
// Predefined slots are addressed by their table pointer, string-table slots by their text.
#include <vector>

#include "kb/kb_types.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"

namespace circuit_slots {

// The slot name of predefined symbol `index`.
const char* Sym(int index);
// The text of string-table entry `index`.
const char* Str(int index);

// The object an OBJECT slot points at when that is a live object; null otherwise.
KbObject* LinkedObject(KbObject* object, const char* slot_name);
// The elements of a (possibly single-valued) slot, in order; empty when there is none.
std::vector<KbValue> ListValues(KbObject* object, const char* slot_name);
// Number of values a slot holds (a single value counts 1, no slot 0).
int ValueCount(KbObject* object, const char* slot_name);
// Deletes the object's own slot of that name; 1 when there was one.
int DeleteOwnSlotNamed(KbObject* object, const char* slot_name);
// 1 when the object holds the slot itself (not inherited).
bool HasOwnSlot(KbObject* object, const char* slot_name);
// Whether a port's flag slot holds a value. Taking a wire off a port clears the flag by writing
// a false BOOLEAN, so a zero word counts as no value: read by its type alone, every port that
// ever had a wire would count as flagged and never as open again.
bool HasPortFlag(KbObject* port);

}  // namespace circuit_slots
