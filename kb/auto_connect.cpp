// Joining connection points that lie on top of each other: the circuit check links them
// instead of reporting them.
#include <cstdlib>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/connect_ports.h"
#include "kb/connection_pass.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/wire_links.h"

using circuit_slots::LinkedObject;
using circuit_slots::Sym;

namespace {

constexpr int kCoincidenceReach = 1024;
constexpr int kSheetChangedFlags = 0x1 | 0x2;

// A free point that may be joined: not internal, no peer, no wired flag, no reset value.
bool IsJoinablePoint(KbObject* object, int sheet_row) {
  if (!IsValidObject(object) || object->sheet_row != sheet_row || !IsConnectionObject(object) ||
      object->mark == kMarkInternal)
    return false;
  if (LinkedObject(object, Sym(names::kSymPeer))) return false;
  if (circuit_slots::HasPortFlag(object)) return false;
  const auto reset = kb::ReadSlot<double>(object, kb_slot::kResetValue);
  return !reset || *reset == 0.0;
}

bool IsCandidate(KbObject* object, int sheet_row) {
  return IsJoinablePoint(object, sheet_row) &&
         wiring::MediumOfPort(object) != wiring::Medium::kNone;
}

bool IsPartner(KbObject* candidate, KbObject* other, int sheet_row) {
  if (other == candidate || !IsJoinablePoint(other, sheet_row)) return false;
  if (std::abs(static_cast<long long>(other->box[0]) - candidate->box[0]) > kCoincidenceReach ||
      std::abs(static_cast<long long>(other->box[1]) - candidate->box[1]) > kCoincidenceReach)
    return false;
  if (wiring::FirstParent(other) != wiring::FirstParent(candidate)) return false;
  return LinkedObject(other, Sym(names::kSymOwner)) !=
         LinkedObject(candidate, Sym(names::kSymOwner));
}

}  // namespace

void AutoConnectCoincidentPorts(int sheet_row) {
  CircuitHost& host = GetCircuitHost();
  // Linking runs the connection pass, which deletes and makes segments and so moves entries of
  // the object table: the points are listed as objects first and each is tested again when
  // its turn comes, so that no pair is skipped.
  std::vector<KbObject*> points;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (IsCandidate(object, sheet_row)) points.push_back(object);
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    KbObject* p = points[i];
    if (!IsCandidate(p, sheet_row)) continue;
    KbObject* partner = nullptr;
    for (std::size_t j = i + 1; j < points.size() && !partner; ++j)
      if (IsValidObject(points[j]) && IsPartner(p, points[j], sheet_row)) partner = points[j];
    if (!partner) continue;
    DeselectAll(sheet_row, 0);
    p->mark = kMarkSelected;
    host.RecordUndoConnectionLine(sheet_row, nullptr, partner, 0, 0, nullptr);
    ConnectPorts(p, partner, 1, 0, 0);
    if (IsValidObject(p)) p->mark = kMarkNone;
    MarkConnectionsForUpdate(p);
    MarkConnectionsForUpdate(partner);
    UpdateConnections(sheet_row, 0);
    host.SetSheetFlags(sheet_row, host.GetSheetFlags(sheet_row) | kSheetChangedFlags);
  }
}
