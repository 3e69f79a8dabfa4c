// Points added to and removed from an object (kinds 12 and 13): the port in its numbered slot,
// remade under its own name so that later entries still find it.
#include <cstdio>
#include <optional>
#include <string>

#include "kb/delete_objects.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/slots.h"
#include "names/predefined_symbols.h"
#include "sheets/circuit_file_names.h"
#include "sheets/line_point_removal.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;
using circuit_file::Sym;

std::string PointSlot(int number) { return ShapePointSlot(number); }

// The number of the point slot among 1..count, 0 when it is none of them.
int PointNumber(const std::string& slot, int count) {
  for (int n = 1; n <= count; ++n)
    if (PointSlot(n) == slot) return n;
  return 0;
}

int PortKindOf(KbObject* port) {
  for (int kind = 1; kind <= 6; ++kind) {
    const char* class_name = PortClassForKind(kind);
    if (class_name && IsInstanceOf(port, class_name)) return kind;
  }
  return kPortPneumatic;
}

void MoveCornerTo(KbObject* o, int row, int x, int y) {
  if (o->box[0] != x || o->box[1] != y) MoveObject(o, row, x - o->box[0], y - o->box[1], 0);
}

}  // namespace

int RecordUndoPointAdded(int row, UndoEntry* entry, KbObject* object) {
  if (!MayRecord(row) || !IsValidObject(object)) return CurrentIndex(row);
  UndoEntry e;
  e.object_name = object->name;
  e.x = object->box[0];
  e.y = object->box[1];
  e.value = object->port_count;
  return CommitEntry(row, entry, std::move(e), kUndoPointAdded);
}

int RecordUndoPointRemoved(int row, UndoEntry* entry, KbObject* object, const char* slot) {
  if (!MayRecord(row) || !IsValidObject(object) || !slot) return CurrentIndex(row);
  KbObject* port = kb::SlotObject(object, slot);
  if (!port || !IsValidObject(port)) return CurrentIndex(row);
  UndoEntry e;
  e.object_name = object->name;
  e.second_name = slot;
  e.names = {port->name};
  e.x = port->box[0];
  e.y = port->box[1];
  e.w = PortKindOf(port);
  e.value = object->port_count;
  e.counts = {object->box[0], object->box[1]};
  return CommitEntry(row, entry, std::move(e), kUndoPointRemoved);
}

namespace undo_detail {

int ApplyPointAdded(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  KbObject* o = FindNamed(e.object_name);
  // The point added last, or the one a redone removal names; later points move down.
  const std::string slot = e.second_name.empty() ? PointSlot(e.value) : e.second_name;
  KbObject* port = o ? kb::SlotObject(o, slot.c_str()) : nullptr;
  if (!port || !IsValidObject(port)) {
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordUndoPointRemoved(row, &opposite, o, slot.c_str());
  }
  DeleteSlot(o, FindOwnSlot(o, slot.c_str()));
  const int number = PointNumber(slot, e.value);
  if (number > 0 && number < e.value) {
    for (int n = number + 1; n <= e.value; ++n)
      kb::SetSlot(o, PointSlot(n - 1).c_str(), kb::SlotObject(o, PointSlot(n).c_str()));
    DeleteSlot(o, FindOwnSlot(o, PointSlot(e.value).c_str()));
  }
  o->port_count = e.value - 1;
  RemoveShapePoint(o, port);
  MoveCornerTo(o, row, e.x, e.y);
  MarkConnectionsForUpdate(o);
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

int ApplyPointRemoved(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  KbObject* o = FindNamed(e.object_name);
  if (!o) {
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  if (e.counts.size() == 2) MoveCornerTo(o, row, e.counts[0], e.counts[1]);
  const int saved_count = o->port_count;
  o->port_count = e.value;
  // The port is placed with the object unturned, as its recorded place was measured.
  const char* angle_slot = Sym(names::kSymAngle);
  const std::optional<int> angle = kb::ReadSlot<int>(o, angle_slot);
  if (angle) kb::SetSlot(o, angle_slot, 0);
  const int hw = (o->box[2] - o->box[0]) / 2, hh = (o->box[3] - o->box[1]) / 2;
  // Its own name, unless another object took it meanwhile.
  const std::string name =
      e.names.empty() || FindNamed(e.names.front()) ? std::string() : e.names.front();
  KbObject* port =
      CreatePort(o, row, o->box[0], o->box[1], e.x - o->box[0] - hw + kPortHalfBox,
                 e.y - o->box[1] - hh + kPortHalfBox, e.w, name.empty() ? nullptr : name.c_str());
  if (angle) kb::SetSlot(o, angle_slot, *angle);
  if (!port) {
    ReportInternal(kErrorPointNotMade);
    o->port_count = saved_count;
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  port->box[0] = e.x;
  port->box[1] = e.y;
  port->box[2] = e.x + 2 * kPortHalfBox;
  port->box[3] = e.y + 2 * kPortHalfBox;
  // The points from its number on move up one to make room for it again.
  const int number = PointNumber(e.second_name, e.value);
  for (int n = e.value - 1; number > 0 && n >= number; --n)
    kb::SetSlot(o, PointSlot(n + 1).c_str(), kb::SlotObject(o, PointSlot(n).c_str()));
  kb::SetSlot(o, e.second_name.c_str(), port);
  MarkConnectionsForUpdate(o);
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordUndoPointAdded(row, &opposite, o);
  }
  opposite.second_name = e.second_name;
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

}  // namespace undo_detail
