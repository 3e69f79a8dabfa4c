/*
 * Lines up the chosen valve's library parts from left to right and composes one drawing list from
 * their stored primitives. LayOutValve only computes entries, x positions, scales and mark
 * indices, without touching the object table. ComposeValveDrawing then finds each entry's object
 * and feeds its primitives to the services between BeginDrawing and EndDrawing. Green and red
 * circles with a usable mark index are left out of the list and become gate marks in the
 * ValveDrawing.
 */
#include "kb/combi_valve_parts.h"

#include <cstring>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "sheets/dxf_primitive.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr int kGreenMark = 0xFF00;
constexpr int kRedMark = 0x0000FF;
// Index for a part's green circle; its red circle takes the next one. A part with index 1 can
// therefore fill marks 1 and 2, and one with index 4 marks 4 and 5.
constexpr int kLeftMechanicalMark = 0;
constexpr int kLeftPilotElectricMark = 1;
constexpr int kCellMark = 3;
constexpr int kRightPilotElectricMark = 4;

// The cast truncates toward zero: 25 at scale 0.5 gives 12.
int Scaled(int value, double scale) { return static_cast<int>(value * scale); }

}  // namespace

ValveLayout LayOutValve(const ValveChoice& choice, const std::vector<const char*>& positions) {
  ValveLayout layout;
  // One block's parts in order from the cells outward: actuations (each in its frame), pilot,
  // spring. Both blocks keep the order spring, pilot, actuations in the list.
  struct BlockPart {
    const char* entry;
    double scale;
    int mark;
    bool framed;
  };
  const auto block = [&](bool left) {
    const int first = left ? 0 : 3;
    const std::vector<const char*>& names_ma = ValveActuationNames(first);
    const std::vector<const char*>& names_me = ValveActuationNames(first + 1);
    const std::vector<const char*>& names_pe = ValveActuationNames(first + 2);
    std::vector<BlockPart> parts;  // spring, pilot, then the actuations from the outside in
    if (left ? choice.spring_left : choice.spring_right)
      parts.push_back({left ? "AL_SP2" : "AR_SP2", 0.5, kNoGateMark, false});
    if (left ? choice.pilot_left : choice.pilot_right)
      parts.push_back({left ? "AL_SP1" : "AR_SP1", 1.0, kNoGateMark, false});
    const int ma = choice.actuations[static_cast<std::size_t>(first)];
    const int me = choice.actuations[static_cast<std::size_t>(first + 1)];
    const int pe = choice.actuations[static_cast<std::size_t>(first + 2)];
    // Zero or less means no actuation of this kind. A positive number indexes the name list
    // directly, so it must lie within that list.
    if (ma > 0)
      parts.push_back(
          {names_ma[static_cast<std::size_t>(ma)], 1.0, left ? kNoGateMark : kCellMark, true});
    if (me > 0)
      parts.push_back({names_me[static_cast<std::size_t>(me)], 1.0,
                       left ? kLeftMechanicalMark : kCellMark, true});
    if (pe > 0)
      parts.push_back({names_pe[static_cast<std::size_t>(pe)], 1.0,
                       left ? kLeftPilotElectricMark : kRightPilotElectricMark, true});
    return parts;
  };
  const std::vector<BlockPart> left = block(true);
  const std::vector<BlockPart> right = block(false);
  // Widths count half-columns, so they are taken before the frames are added: a frame shares the x
  // of its part and needs no column.
  layout.left_width = static_cast<int>(left.size());
  layout.right_width = static_cast<int>(right.size());
  const int count = static_cast<int>(positions.size());
  for (int k = 0; k < layout.left_width; ++k) {
    const BlockPart& p = left[static_cast<std::size_t>(k)];
    const int x = k * kValveHalfColumn;
    layout.parts.push_back({p.entry, x, p.scale, p.mark});
    if (p.framed) layout.parts.push_back({"AL_V2", x, 1.0, kNoGateMark});
  }
  const int cells_left = layout.left_width * kValveHalfColumn;
  for (int i = 0; i < count; ++i)
    layout.parts.push_back(
        {positions[static_cast<std::size_t>(i)], cells_left + i * kValveColumn, 1.0, kCellMark});
  // The right block mirrors the left: its outermost part is the last column.
  const int right_end = cells_left + count * kValveColumn + layout.right_width * kValveHalfColumn;
  for (int k = 0; k < layout.right_width; ++k) {
    const BlockPart& p = right[static_cast<std::size_t>(k)];
    // Index 0 is the outermost part here too. With two parts on each side and two cells, in
    // half-columns H and columns C, right_end is 4H + 2C; part 0 lands at 3H + 2C and part 1 at 2H
    // + 2C, right after the last cell.
    const int x = right_end - (k + 1) * kValveHalfColumn;
    layout.parts.push_back({p.entry, x, p.scale, p.mark});
    if (p.framed) layout.parts.push_back({"AR_V2", x, 1.0, kNoGateMark});
  }
  return layout;
}

KbObject* FindEntryObject(const char* name) {
  const char* slot = Sym(names::kSymEntryName);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    // Only childless-marked objects on row 0 with a tag slot of their own qualify. The comparison
    // is case-sensitive, and the first match in table order wins.
    if (!o || o->sheet_row != 0 || o->child_count != -1) continue;
    if (FindOwnSlot(o, slot) < 0) continue;
    const char* tag = kb::SlotText(o, slot);
    if (tag && std::strcmp(tag, name) == 0) return o;
  }
  return nullptr;
}

bool AppendEntryPrimitives(int x, int y, double scale, const char* entry, int mark_index,
                           CombiValveServices* services, ValveDrawing* drawing) {
  KbObject* part = FindEntryObject(entry);
  if (!part) return false;
  const char* drawing_slot = Str(names::kStrDrawingListSlot);
  // The list pointer is stored under type kKbNone. ReleaseAcpEntryDrawings changes the slot to
  // kKbInt 0, so a released part also ends here.
  if (GetSlotValueType(part, drawing_slot) != kKbNone) return true;  // a part with no drawing
  const auto* record = kb::PointerOf<const DxfPrimitive>(GetSlotValue(part, drawing_slot));
  const int dy = y + kValvePartLift;
  for (; record; record = record->next) {
    if (record->type == kDxfPrimitiveCircle) {
      const auto* circle = static_cast<const DxfCirclePrimitive*>(record);
      int index = -1;
      // kNoGateMark must not be below kValveGateCount, or unmarked parts would record their
      // circles.
      if (circle->colour == kGreenMark && mark_index < kValveGateCount) index = mark_index;
      if (circle->colour == kRedMark && mark_index < kValveGateCount - 1) index = mark_index + 1;
      if (index >= 0) {
        // A later part with the same index overwrites the mark, so drawing order decides which
        // circle stays.
        drawing->marks[static_cast<std::size_t>(index)] = {
            Scaled(circle->cx, scale) + x, Scaled(circle->cy, scale) + dy, circle->colour};
        continue;
      }
    }
    services->AppendScaled(*record, scale, x, dy);
  }
  return true;
}

bool ComposeValveDrawing(const ValveLayout& layout, CombiValveServices* services,
                         ValveDrawing* drawing) {
  // Checking every entry first keeps a missing part from leaving a drawing half built, and lets
  // the loop below ignore the append results.
  for (const ValvePart& part : layout.parts)
    if (!FindEntryObject(part.entry)) return false;
  services->BeginDrawing();
  for (const ValvePart& part : layout.parts)
    AppendEntryPrimitives(part.x, 0, part.scale, part.entry, part.mark_index, services, drawing);
  drawing->list = services->EndDrawing();
  return true;
}
