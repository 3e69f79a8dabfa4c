#pragma once
// Bringing a sheet back to its initial values when a run starts, pauses or stops: the
// run-time marker and result facets of every state slot, each state slot's initial value,
// the switching state, and the run-time data of cylinders.
#include "kb/kb_types.h"

// Status text shown while a sheet is reset.
inline constexpr int kStatusResetting = 298;

// Sets one state slot to its initial value (a fitting value of the initial-value facet, or
// of the slot the reference facet names).
void RestoreSlotInitialValue(KbObject* object, const char* slot_name);
// Clears the run-time facets of one state slot.
void ResetSlotResultFacets(KbObject* object, const char* slot_name);
// The run-time facets of every state slot of the sheet's objects, and their result slots.
void ResetSlotFacets(int sheet_row);
// The initial values of every state slot of the sheet's objects (and of lines whose peer
// lies on it), switching states and cylinder run-time data.
void RestoreInitialValues(int sheet_row);
