#pragma once
// A paint from a sheet whose contacts are not linked to their actuating elements yet and with
// no rendered symbols cached, with the designation index on or off: tests compare the two
// pictures pixel for pixel.
#include <functional>

#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"
#include "view/designation_index.h"
#include "view/symbol_bitmap_cache.h"

namespace view::testing {

inline void PaintUnlinked(bool indexed, const std::function<void()>& paint) {
  const char* link = names::StringTableText(names::kStrActuatorLinkSlot);
  for (int i = 2; i < ObjectTableCount(); ++i)
    circuit_slots::DeleteOwnSlotNamed(ObjectTableEntry(i), link);
  ClearSymbolBitmapCache();
  SetDesignationIndexEnabled(indexed);
  paint();
  SetDesignationIndexEnabled(true);
}

}  // namespace view::testing
