#include "view/actuating_classes.h"

#include <cstdint>
#include <cstdio>

#include "kb/kb_value.h"
#include "kb/named_object_cache.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slot_watch.h"
#include "kb/symbols.h"
#include "view/component_state.h"

using circuit_slots::Str;

namespace actuating {

namespace {

struct ResolvedSlotNames {
  std::uint64_t resolved_at = 0;  // the watched edit count they were resolved at
  SlotNames names;
};

}  // namespace

const SlotNames& CurrentSlotNames() {
  // A new store has symbols and watches of its own; it moves the count.
  static ResolvedSlotNames resolved;
  const std::uint64_t now = WatchedEditCount();
  if (resolved.resolved_at != now) {
    SlotNames& slots = resolved.names;
    slots.designation = WatchSlotName(Str(names::kStrDesignationSlot));
    slots.link = MakeSymbol(Str(names::kStrActuatorLinkSlot), 1);
    for (int i = 0; i < kSensorMarks; ++i)
      slots.mark_names[i] = WatchSlotName(NumberedName(names::kStrMarkNameFormat, i).c_str());
    resolved.resolved_at = now;
  }
  return resolved.names;
}

std::string NumberedName(int format_entry, int i) {
  char name[64];
  std::snprintf(name, sizeof name, Str(format_entry), i);
  return name;
}

bool SameName(const char* a, const char* b) { return a && b && CompareNames(a, b) == 0; }

const char* DesignationOf(KbObject* object) {
  return kb::SymbolSlotText(object, CurrentSlotNames().designation);
}

bool IsSensorRail(KbObject* object) {
  static NamedObjectCache sensor_rail;
  return IsInstanceOfClass(object, sensor_rail.Find(Str(names::kStrSensorRailClass))) != 0;
}

bool IsActuatingElement(KbObject* object) {
  // An object of none of the drawing-kind classes is of no actuating class either: the cached
  // kind spares the class walks on every later search.
  if (ComponentDrawKind(object) != kDrawKindNone) {
    for (int kind : kActuatorKinds) {
      if (IsOfDrawKind(object, kind)) return true;
    }
  }
  return IsSensorRail(object);
}

const char* MarkName(KbObject* rail, int i) {
  return kb::SymbolSlotText(rail, CurrentSlotNames().mark_names[i]);
}

bool MarkBears(KbObject* rail, int i, const char* designation) {
  return SameName(MarkName(rail, i), designation);
}

bool RailBears(KbObject* rail, const char* designation) {
  for (int i = 0; i < kSensorMarks; ++i) {
    if (MarkBears(rail, i, designation)) return true;
  }
  return false;
}

}  // namespace actuating
