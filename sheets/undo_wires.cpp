// Wire edits and placements (kinds 5, 6 and 11), by name. Joining goes through the circuit
// host's ConnectPorts, the wiring layer's; what it makes again is recorded under the names it
// gets, so that the next step the other way finds it.
#include <algorithm>
#include <cstring>

#include "kb/circuit_host.h"
#include "kb/delete_objects.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/selection.h"
#include "names/predefined_symbols.h"
#include "sheets/circuit_file_names.h"
#include "sheets/undo_appliers.h"
#include "sheets/undo_internal.h"

namespace {

using namespace undo_detail;
using circuit_file::Sym;

constexpr long kErrorConnectionFirstMissing = 2314;
constexpr long kErrorConnectionJoinedMissing = 2319;
constexpr long kErrorConnectionLinkMissing = 2333;
constexpr size_t kNamePrefixLength = 9;  // sheet prefix and class part of automatic names

std::vector<KbObject*> PortsOf(KbObject* o) {
  std::vector<KbObject*> ports;
  if (IsConnectionObject(o)) ports.push_back(o);
  for (KbObject* p : kb::ReadSlotElements<KbObject*>(o, circuit_file::PortListSlot()))
    if (IsValidObject(p)) ports.push_back(p);
  return ports;
}

KbObject* FirstFreePort(KbObject* junction) {
  for (KbObject* p : PortsOf(junction))
    if (p != junction && !kb::SlotObject(p, circuit_file::PeerSlot())) return p;
  return nullptr;
}

// By name, or else the connection point, T-junction or line of the same name beginning whose
// box holds the point: automatic names are given anew when a step makes an object again.
KbObject* FindEnd(int row, const std::string& name, int x, int y) {
  if (KbObject* o = FindNamed(name)) return o;
  const int count = ObjectTableCount();
  for (int i = 2; i < count; ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row) continue;
    if (!IsConnectionObject(o) && !IsTriconnectionObject(o) && !IsLineSegmentObject(o)) continue;
    if (std::strncmp(o->name, name.c_str(), kNamePrefixLength) != 0) continue;
    const int x1 = std::min(o->box[0], o->box[2]), x2 = std::max(o->box[0], o->box[2]);
    const int y1 = std::min(o->box[1], o->box[3]), y2 = std::max(o->box[1], o->box[3]);
    if (x >= x1 && x <= x2 && y >= y1 && y <= y2) return o;
  }
  return nullptr;
}

int RecordConnectionCut(int row, UndoEntry* entry, const UndoEntry& made) {
  UndoEntry e;
  e.names = made.names;
  e.object_name = made.object_name;
  e.file_name = made.file_name;
  e.x = made.x;
  e.y = made.y;
  return CommitEntry(row, entry, std::move(e), kUndoConnectionCut);
}

// Cuts the link between a port of `a` and a port of `b`; false when there is none.
bool CutLink(KbObject* a, KbObject* b) {
  const std::vector<KbObject*> theirs = PortsOf(b);
  for (KbObject* p : PortsOf(a)) {
    KbObject* peer = kb::SlotObject(p, circuit_file::PeerSlot());
    if (peer && std::find(theirs.begin(), theirs.end(), peer) != theirs.end()) {
      UnwirePort(p);
      return true;
    }
  }
  return false;
}

}  // namespace

int RecordUndoConnectionLine(int row, UndoEntry* entry, KbObject* object, int x, int y,
                             KbObject* second) {
  if (!MayRecord(row)) return CurrentIndex(row);
  UndoEntry e;
  KbObject* line = nullptr;
  for (KbObject* o : SelectedObjects(row)) {
    if (IsLineSegmentObject(o)) {
      if (!line) line = o;
    } else if (IsTriconnectionObject(o)) {
      if (KbObject* port = FirstFreePort(o)) e.names.emplace_back(port->name);
    } else if (IsConnectionObject(o) || IsFramedObject(o)) {
      e.names.emplace_back(o->name);
    }
  }
  if (e.names.empty() && line) e.file_name = line->name;
  if (object && IsValidObject(object)) {
    e.object_name = object->name;
    e.x = object->box[0] + x;
    e.y = object->box[1] + y;
  }
  if (second && IsValidObject(second)) e.second_name = second->name;
  return CommitEntry(row, entry, std::move(e), kUndoConnectionMade);
}

int RecordUndoObjectPlacement(int row, UndoEntry* entry, KbObject* object) {
  if (!MayRecord(row) || !IsValidObject(object)) return CurrentIndex(row);
  UndoEntry e = ObjectBoxEntry(object);
  e.value = kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0);
  if (KbObject* attached = kb::SlotObject(object, circuit_file::OwnerSlot()))
    e.names.emplace_back(attached->name);
  return CommitEntry(row, entry, std::move(e), kUndoPlacement);
}

namespace undo_detail {

int ApplyConnectionMade(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  KbObject* first = e.names.empty() ? FindNamed(e.file_name) : FindNamed(e.names.front());
  KbObject* joined = FindNamed(e.object_name);
  long missing = 0;
  if (!first) {
    missing = kErrorConnectionFirstMissing;
  } else if (!joined) {
    missing = kErrorConnectionJoinedMissing;
  } else if (KbObject* junction = FindNamed(e.second_name)) {
    // The edit inserted a junction: it goes with what hangs on it.
    DeleteCircuitObject(junction);
    CleanUpObjectLinks();
  } else if (!CutLink(first, joined)) {
    missing = kErrorConnectionLinkMissing;
  }
  if (missing) {
    ReportInternal(missing);
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  MarkConnectionsForUpdate(first);
  MarkConnectionsForUpdate(joined);
  DeselectAll(row, 0);
  first->mark = kMarkSelected;
  joined->mark = kMarkSelected;
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordConnectionCut(row, &opposite, e);
  }
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

int ApplyConnectionCut(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  const std::string& first_name = e.names.empty() ? e.file_name : e.names.front();
  KbObject* first = FindEnd(row, first_name, e.x, e.y);
  KbObject* joined = first ? FindEnd(row, e.object_name, e.x, e.y) : nullptr;
  if (!first || !joined) {
    ReportInternal(first ? kErrorConnectionPeerMissing : kErrorConnectionEndMissing);
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  DeselectAll(row, 0);
  first->mark = kMarkSelected;
  const int ox = e.x - joined->box[0], oy = e.y - joined->box[1];
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordUndoConnectionLine(row, &opposite, joined, ox, oy, nullptr);
  }
  // The entry names what the join makes: a junction gets its name only now.
  if (KbObject* junction = GetCircuitHost().ConnectPorts(first, joined, 1, ox, oy))
    opposite.second_name = junction->name;
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

int ApplyPlacement(int row) {
  int i;
  UndoEntry e;
  if (!TakeEntry(row, &i, &e)) return 0;
  KbObject* o = FindNamed(e.object_name);
  KbObject* attached = e.names.empty() ? nullptr : FindNamed(e.names.front());
  if (!o || (!e.names.empty() && !attached)) {
    ReportInternal(kErrorPlacementObjectMissing);
    StoreOpposite(row, i, UndoEntry(), e);
    return 0;
  }
  UndoEntry opposite;
  {
    RecordingEnabled on;
    RecordUndoObjectPlacement(row, &opposite, o);
  }
  if (attached) GetCircuitHost().ConnectPorts(o, attached, 1, 0, 0);
  // Turned back first: a turn after the box was put back would move it again.
  const int now = kb::ReadSlot<int>(o, Sym(names::kSymAngle)).value_or(0);
  const int steps = (((e.value - now) % 360 + 360) % 360) / 90;
  for (int k = 0; k < steps; ++k) RotateObject(o, 90);
  if (o->box[0] != e.x || o->box[1] != e.y) MoveObject(o, row, e.x - o->box[0], e.y - o->box[1], 0);
  o->box[2] = o->box[0] + e.w;
  o->box[3] = o->box[1] + e.h;
  MarkConnectionsForUpdate(o);
  StoreOpposite(row, i, std::move(opposite), e);
  return 1;
}

}  // namespace undo_detail
