/*
 * Removes one selected connection point from a drawn shape and closes the gap in the numbered
 * slots. RemoveLinePoint finds the point and its number, has a connected line deleted, records the
 * undo entry, deletes the point and moves the later slots down. A shape holds a point twice, in
 * the port list and in a numbered slot; RemoveShapePoint handles only the list, so its caller has
 * to handle the slot.
 */
#include "sheets/line_point_removal.h"

#include <cstdio>
#include <vector>

#include "kb/delete_objects.h"
#include "kb/edit_selection.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/wire_links.h"
#include "names/predefined_symbols.h"
#include "sheets/circuit_file_names.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_file::Sym;

bool IsDrawnShape(KbObject* object) {
  return IsValidObject(object) &&
         (IsDxfObject(object) || IsCadRectObject(object) || IsCadEllipseObject(object));
}

// The first selected point of the row whose owner is a drawn shape.
KbObject* SelectedShapePoint(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row || o->mark != kMarkSelected || !wiring::IsPort(o))
      continue;
    if (IsDrawnShape(kb::SlotObject(o, Sym(names::kSymOwner)))) return o;
  }
  return nullptr;
}

int PointCount(KbObject* shape) {
  // A negative count means it has not been taken yet; it is then read from the port list and kept
  // in the object.
  if (shape->port_count < 0)
    shape->port_count = static_cast<int>(
        kb::ReadSlotElements<KbObject*>(shape, circuit_file::PortListSlot()).size());
  return shape->port_count;
}

void DeleteOwnSlot(KbObject* object, const std::string& slot) {
  const int index = FindOwnSlot(object, slot.c_str());
  if (index >= 0) DeleteSlot(object, index);
}

}  // namespace

std::string ShapePointSlot(int number) {
  char name[64];
  std::snprintf(name, sizeof name, circuit_file::Text(names::kStrNumberedPortFormat),
                static_cast<long>(number));
  return name;
}

void RemoveShapePoint(KbObject* shape, KbObject* point) {
  const auto points = kb::ReadSlotElements<KbObject*>(shape, circuit_file::PortListSlot());
  for (size_t k = 0; k < points.size(); ++k) {
    if (points[k] == point) {
      RemoveSlotValue(shape, circuit_file::PortListSlot(), static_cast<int>(k));
      break;
    }
  }
  // The wiring is undone while the point still exists.
  if (kb::SlotObject(point, circuit_file::PeerSlot())) UnwirePort(point);
  DeleteObject(point);
}

int RemoveLinePoint(int row) {
  if (row < 1 || GetSheetRow(row) == nullptr || !GetSheetRow(row)->name) return 0;
  KbObject* point = SelectedShapePoint(row);
  if (point == nullptr) return 0;
  KbObject* shape = kb::SlotObject(point, Sym(names::kSymOwner));
  const int count = PointCount(shape);
  int number = 0;
  for (int n = 1; n <= count && number == 0; ++n)
    if (kb::SlotObject(shape, ShapePointSlot(n).c_str()) == point) number = n;
  if (number == 0) return 0;
  // A point with a line: the line goes first, with the selection.
  if (kb::SlotObject(point, Sym(names::kSymWire)) ||
      kb::SlotObject(point, circuit_file::PeerSlot())) {
    DeleteSelection(row, 1);
    // Deleting the selection can take the point with it; the call then counts as done without the
    // steps below.
    if (!IsValidObject(point)) return 1;
  }
  const std::string slot = ShapePointSlot(number);
  // The undo entry is recorded while the slot and the point still exist.
  RecordUndoPointRemoved(row, nullptr, shape, slot.c_str());
  DeleteOwnSlot(shape, slot);
  RemoveShapePoint(shape, point);
  // With 5 points and number 2 gone, slots 3, 4 and 5 move to 2, 3 and 4, and slot 5 is deleted.
  // When the last point goes, its slot is deleted already and nothing moves.
  for (int n = number + 1; n <= count; ++n)
    kb::SetSlot(shape, ShapePointSlot(n - 1).c_str(),
                kb::SlotObject(shape, ShapePointSlot(n).c_str()));
  if (number < count) DeleteOwnSlot(shape, ShapePointSlot(count));
  // The count drops with the slot: a later removal must not read a slot that is gone.
  shape->port_count = count - 1;
  SetSheetFlags(row, GetSheetFlags(row) | kSheetFlagMoved | kSheetFlagChanged);
  return 1;
}
