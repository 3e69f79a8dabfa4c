/*
 * Makes a new object from a placed one, or from a class, and puts it on a sheet at a shifted
 * corner. CopyObjectToSheet settles which object is meant, refuses what may not be copied, and
 * reads the source's frame and angle before CreateCopy makes the bare object. Box, row and angle
 * are written next; a framed copy then gets its state slots and fresh ports, which are created
 * from the new corner. MoveObject with a zero shift and TouchSheet close the sequence.
 */
#include "kb/copy_objects.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/move_objects_internal.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// Port definitions are numbered from 1; a damaged object cannot make the walk endless.
constexpr int kMaxPortNumber = 10000;

// Coordinates are summed in 64 bits and narrowed here, so a sum past the int range stops at the
// limit instead of wrapping.
int Clamp(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

template <class... Args>
std::string Formatted(const char* format, Args... args) {
  // The first snprintf call measures the text and the second writes it, so pointer arguments must
  // stay valid across both. The extra byte holds the terminator and is cut off again; a format
  // error gives an empty string.
  const int length = std::snprintf(nullptr, 0, format, args...);
  if (length < 0) return std::string();
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, args...);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool HasSlot(KbObject* object, const char* slot) {
  return FindSlotOrInherited(object, slot, nullptr) >= 0;
}

// The new object: through the command language while the knowledge base loads, else a sheet
// instance of the source's class (or of the source itself when it is a class).
KbObject* CreateCopy(KbObject* source, int sheet_row) {
  if (KbFileMode()) {
    const std::string name = MakeInstanceName();
    const std::string command = Formatted(Str(names::kStrKbCopyCommandFormat), name.c_str());
    ExecuteKbCommand(command.c_str());
    // The copy is looked up by the name generated for it; null means the command left no object
    // under that name.
    KbObject* copy = FindObject(name.c_str());
    if (!copy) return nullptr;
    for (const char* slot : {Sym(names::kSymSymbolName), Str(names::kStrEditionTextSlot)})
      if (const char* text = kb::SlotText(source, slot)) kb::SetSlot(copy, slot, text);
    kb::SetSlot(copy, Str(names::kStrSheetRowSlot), sheet_row);
    return copy;
  }
  // A child_count of -1 marks an instance, whose first parent supplies the class; without a parent
  // there is nothing to instantiate.
  if (source->child_count == -1) {
    if (source->parent_count == 0) return nullptr;
    const std::string class_name = source->parents[0]->name;
    return CreateSheetInstance(class_name.c_str(), sheet_row);
  }
  const std::string class_name = source->name;
  KbObject* copy = CreateSheetInstance(class_name.c_str(), sheet_row);
  if (copy) copy->mark = 1;
  return copy;
}

// Step 7.1: the listed state slots with their derived flags and markers.
void CopyListedSlots(KbObject* source, KbObject* copy) {
  const char* marker = Sym(names::kSymMarkerFacet);
  const char* list = Sym(names::kSymStateList1);
  const int count = circuit_slots::ValueCount(source, list);
  for (int i = 0; i < count; ++i) {
    const char* slot = nullptr;
    if (auto symbol = kb::ReadSlotElement<kb::Symbol>(source, list, i))
      slot = symbol->text;
    else if (auto text = kb::ReadSlotElement<const char*>(source, list, i))
      slot = *text;
    if (!slot || !*slot) continue;
    const std::string derived = Formatted(Str(names::kStrDerivedFlagFormat), slot);
    // The flag and the marker are written even when the source has them at zero, so both end up as
    // 0 or 1 in the copy.
    kb::SetSlot(copy, derived.c_str(), GetSlotValue(source, derived.c_str()) != 0);
    kb::SetFacet(copy, slot, marker, GetFacetValue(source, slot, marker) != 0);
    // A value that reads neither as a symbol nor as a real is left as the new object has it.
    if (auto symbol = kb::ReadSlot<kb::Symbol>(source, slot))
      kb::SetSlot(copy, slot, *symbol);
    else if (auto real = kb::ReadSlot<double>(source, slot))
      kb::SetSlot(copy, slot, *real);
  }
}

// Step 7.2: fresh ports at the source's places, turned back by the source's orientation.
void CopyPorts(KbObject* source, KbObject* copy, int sheet_row, int corner_x, int corner_y,
               int angle) {
  const std::int64_t cx = (std::int64_t{source->box[0]} + source->box[2]) / 2;
  const std::int64_t cy = (std::int64_t{source->box[1]} + source->box[3]) / 2;
  const bool junction = IsInstanceOf(copy, Str(names::kStrJunctionClass)) != 0;
  for (int i = 1; i <= kMaxPortNumber; ++i) {
    const std::optional<PortDefinition> definition = ReadPortDefinition(source, i);
    // The first number without a definition ends the walk, so ports numbered after a gap are not
    // copied.
    if (!definition) break;
    const int kind = definition->kind;
    std::int64_t px = definition->x;
    std::int64_t py = definition->y;
    const std::string port_slot =
        Formatted(Str(names::kStrNumberedPortFormat), static_cast<long>(i));
    // A source turned off the quarter turns keeps the definitions' offsets.
    if (KbObject* placed = LinkedObject(source, port_slot.c_str()); placed && angle % 90 == 0) {
      // A port's point lies 5 units (5120) in from its box corner; measured from the source's
      // centre, it gives the offset as drawn.
      const std::int64_t x = std::int64_t{placed->box[0]} + 5120 - cx;
      const std::int64_t y = std::int64_t{placed->box[1]} + 5120 - cy;
      // Undoes the source's turn, so the offset is that of an unturned object: at angle 90 a point
      // at (2048, 0) becomes (0, 2048). The default branch handles 270, the remaining quarter
      // turn.
      switch (angle) {
        case 0:
          px = x, py = y;
          break;
        case 90:
          px = -y, py = x;
          break;
        case 180:
          px = -x, py = -y;
          break;
        default:
          px = y, py = -x;
          break;
      }
    }
    KbObject* port =
        CreatePort(copy, sheet_row, corner_x, corner_y, Clamp(px), Clamp(py), kind, nullptr);
    if (!port) continue;
    kb::SetSlot(copy, port_slot.c_str(), port);
    if (auto rest = kb::ReadSlot<int>(source, Sym(names::kSymRestOffset)))
      kb::SetSlot(copy, Sym(names::kSymRestOffset), *rest);
    if (junction) port->mark = 4;
  }
}

}  // namespace

KbObject* CopyObjectToSheet(KbObject* source, int sheet_row, int dx, int dy) {
  if (!IsValidObject(source) || HasSlot(source, Str(names::kStrNoCopySlot))) return nullptr;
  // A junction's port stands for the junction, which is copied instead, unless the junction's mark
  // is 1. A port not replaced here is refused by the next test.
  if (IsConnectionObject(source)) {
    KbObject* owner = LinkedObject(source, Sym(names::kSymOwner));
    if (owner && owner->mark != 1 && IsInstanceOf(owner, Str(names::kStrJunctionClass)))
      source = owner;
  }
  if (!InheritsFrom(source, Str(names::kStrCopyableClass)) || IsConnectionObject(source) ||
      IsInstanceOf(source, kb_class::kLineSegment))
    return nullptr;
  const move_detail::FrameBox frame = move_detail::FrameBoxOf(source);
  const int angle =
      move_detail::NormalizedDegrees(kb::ReadSlot<int>(source, Sym(names::kSymAngle)).value_or(0));

  KbObject* copy = CreateCopy(source, sheet_row);
  if (!copy) return nullptr;
  std::int64_t w = std::int64_t{frame.x2} - frame.x1;
  std::int64_t h = std::int64_t{frame.y2} - frame.y1;
  const std::int64_t scale = kb::ReadSlot<int>(source, Str(names::kStrScaleSlot)).value_or(0);
  // The frame's size is divided by a percentage: at 200 a width of 10240 gives 1024128 / 200 =
  // 5120. A zero, negative or absent scale skips the division and keeps the size.
  if (scale > 0) {
    w = (w * 100 + 128) / scale;
    h = (h * 100 + 128) / scale;
  }
  const int corner_x = Clamp(std::int64_t{dx} + frame.x1);
  const int corner_y = Clamp(std::int64_t{dy} + frame.y1);
  copy->box[0] = corner_x;
  copy->box[1] = corner_y;
  copy->box[2] = Clamp(corner_x + w);
  copy->box[3] = Clamp(corner_y + h);
  copy->sheet_row = static_cast<std::uint8_t>(sheet_row);
  kb::SetSlot(copy, Sym(names::kSymAngle), angle);
  if (IsFramedObject(copy)) {
    CopyListedSlots(source, copy);
    CopyPorts(source, copy, sheet_row, corner_x, corner_y, angle);
  }
  MoveObject(copy, sheet_row, 0, 0, 0);
  GetCircuitHost().TouchSheet(sheet_row);
  return copy;
}
