/*
 * Keeps the link from an object to the one it sits on as an object value in a single slot, named
 * by the string table. SeatOnObject moves the object and then writes the link, SymbolFrameObject
 * reads it back and filters out unusable targets, and DropSymbolFrame deletes the slot.
 */
#include "kb/symbol_frame.h"

#include <cstdint>

#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"

namespace {

const char* FrameSlot() { return names::StringTableText(names::kStrSymbolFrameSlot); }

}  // namespace

KbObject* SymbolFrameObject(KbObject* object) {
  if (!object) return nullptr;
  KbObject* frame = kb::SlotObject(object, FrameSlot());
  return frame && frame != object && IsValidObject(frame) ? frame : nullptr;
}

void SeatOnObject(KbObject* object, KbObject* target) {
  if (!IsValidObject(object) || !IsValidObject(target) || object == target) return;
  // A box at 100 and a target at 340 give a dx of 240; 64 bits keep the subtraction from
  // overflowing.
  const std::int64_t dx = std::int64_t{target->box[0]} - object->box[0];
  const std::int64_t dy = std::int64_t{target->box[1]} - object->box[1];
  MoveObject(object, target->sheet_row, static_cast<int>(dx), static_cast<int>(dy), 0);
  // Set after the move: moving a seated object away is what frees it.
  kb::SetSlot(object, FrameSlot(), target);
}

void DropSymbolFrame(KbObject* object) { circuit_slots::DeleteOwnSlotNamed(object, FrameSlot()); }
