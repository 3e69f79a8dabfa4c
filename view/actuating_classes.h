#pragma once
// What the actuating-element lookups test objects by: the designation, link and sensor mark
// slots and the classes of actuating elements and sensor rails. Slot symbols and classes are
// resolved once per store edit that can change them (kb/slot_watch.h), not by name for every
// object looked at.
#include <string>

#include "kb/kb_types.h"
#include "view/component_state.h"

namespace actuating {

inline constexpr int kSensorMarks = 6;
// The actuating element classes in the order their facets are tried.
inline constexpr int kActuatorKinds[] = {
    kDrawKindRelay,         kDrawKindOnDelayRelay,         kDrawKindOffDelayRelay,
    kDrawKindLatchingRelay, kDrawKindLatchingOnDelayRelay, kDrawKindLatchingOffDelayRelay,
    kDrawKindCountingRelay, kDrawKindPressureSwitch};

struct SlotNames {
  KbSymbol designation = nullptr;          // watched: its writes move the watched edit count
  KbSymbol link = nullptr;                 // a contact's link to its element
  KbSymbol mark_names[kSensorMarks] = {};  // watched, like the designation
};

// The slot symbols of the store as it is now.
const SlotNames& CurrentSlotNames();

// A string-table format with one number filled in ("mark%d" and the like).
std::string NumberedName(int format_entry, int i);

bool SameName(const char* a, const char* b);
const char* DesignationOf(KbObject* object);
bool IsSensorRail(KbObject* object);
// Of one of the actuating element classes, or a sensor rail.
bool IsActuatingElement(KbObject* object);
// The name of the rail's sensor mark i, or null.
const char* MarkName(KbObject* rail, int i);
// Sensor mark i of the rail bears the designation.
bool MarkBears(KbObject* rail, int i, const char* designation);
bool RailBears(KbObject* rail, const char* designation);

}  // namespace actuating
