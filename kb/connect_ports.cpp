#include "kb/connect_ports.h"

#include <cstdint>

#include "core/error_report.h"
#include "kb/circuit_host.h"
#include "kb/connect_ports_internal.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/wire_links.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace wiring {

void TemporaryPoint::Discard() {
  if (point_ && IsValidObject(point_)) DeleteObject(point_);
  point_ = nullptr;
}

}  // namespace wiring

namespace {

using wiring::IsJunction;
using wiring::IsPort;
using wiring::IsSegment;

constexpr std::int64_t kNoFreePortDistance = 100000000;
constexpr std::int64_t kUnit = 1024;
// Rounds a port's box corner to the centre of its 10-unit box before the whole-unit division.
constexpr std::int64_t kPortCentre = 5120;

bool HasValue(KbObject* object, const char* slot) {
  return GetSlotValueType(object, slot) > kKbNone;
}

// A port of a T-junction stands for the junction.
KbObject* JunctionOrSelf(KbObject* object) {
  if (!IsPort(object)) return object;
  KbObject* owner = LinkedObject(object, Sym(names::kSymOwner));
  return owner && IsJunction(owner) ? owner : object;
}

// The free port of the object's port list nearest to the offset point; the object itself when
// it has none (or is neither a junction nor a port).
KbObject* NearestFreePort(KbObject* object, int x_offset, int y_offset) {
  if (!IsJunction(object) && !IsPort(object)) return object;
  KbObject* best = nullptr;
  std::int64_t best_distance = kNoFreePortDistance;
  for (KbObject* port : kb::ReadSlotElements<KbObject*>(object, Sym(names::kSymPortList))) {
    if (!IsValidObject(port) || LinkedObject(port, Sym(names::kSymPeer))) continue;
    const std::int64_t dx =
        (std::int64_t{port->box[0]} - object->box[0] - x_offset + kPortCentre) / kUnit;
    const std::int64_t dy =
        (std::int64_t{port->box[1]} - object->box[1] - y_offset + kPortCentre) / kUnit;
    const std::int64_t distance = dx * dx + dy * dy;
    if (distance < best_distance) {
      best_distance = distance;
      best = port;
    }
  }
  return best ? best : object;
}

// Cuts `port`'s link to its old peer (unless that is `keep`): the peer loses its links and
// geometry, the old wire object goes. The port's own geometry stays for the new wire.
void CutOldLink(KbObject* port, KbObject* keep) {
  KbObject* peer = LinkedObject(port, Sym(names::kSymPeer));
  KbObject* old_wire = LinkedObject(port, Sym(names::kSymWire));
  if (peer && peer != keep) {
    circuit_slots::DeleteOwnSlotNamed(peer, Sym(names::kSymPeer));
    circuit_slots::DeleteOwnSlotNamed(peer, Sym(names::kSymWire));
    DeleteLineGeometry(peer);
    MarkConnectionsForUpdate(peer);
  }
  // The new wire object replaces the old one, also when the pair was already linked.
  if (old_wire && !IsPort(old_wire)) DeleteObject(old_wire);
}

KbObject* LinkPlain(KbObject* a, KbObject* b) {
  if (a == b || !IsPort(a) || !IsPort(b)) return nullptr;
  KbObject* a_class = wiring::FirstParent(a);
  if (!a_class || a_class != wiring::FirstParent(b)) return nullptr;
  CutOldLink(a, b);
  CutOldLink(b, a);
  KbObject* wire =
      wiring::LinkThroughWire(a, b, wiring::WireClassOfPort(a, kErrorUnknownMediumLink));
  if (wire) {
    const int layer = GetCircuitHost().GetNewObjectLayer(a->sheet_row);
    if (layer >= 0) kb::SetSlot(wire, Sym(names::kSymLayer), layer);
  }
  if (LinkedObject(a, Sym(names::kSymPeer)) != b || LinkedObject(b, Sym(names::kSymPeer)) != a)
    ReportErrorCode(kErrorLinkNotMutual, kKbModuleA, kKbModuleB);
  return nullptr;
}

// The free connection class that stands for a wire of `wire`'s class, or null.
const char* FreePointClassOfWire(KbObject* wire) {
  if (!wire) return nullptr;
  if (IsInstanceOf(wire, Str(names::kStrPneumaticWireClass))) return Sym(names::kSymPneumaticPoint);
  if (IsInstanceOf(wire, Str(names::kStrHydraulicWireClass))) return Sym(names::kSymHydraulicPoint);
  if (IsInstanceOf(wire, Str(names::kStrElectricWireClass))) return Sym(names::kSymElectricPoint);
  return nullptr;
}

// Two wires: a temporary point of the first wire's medium joins the second wire, whose new
// junction then goes into the first wire too.
KbObject* JoinTwoWires(KbObject* first, KbObject* second, int pass_on, int x_offset, int y_offset) {
  KbObject* port = LinkedObject(first, Sym(names::kSymGate));
  const char* point_class = FreePointClassOfWire(LinkedObject(port, Sym(names::kSymWire)));
  if (!point_class) return nullptr;
  wiring::TemporaryPoint temporary(CreateInstance(point_class));
  if (!temporary.get()) return nullptr;
  temporary.get()->sheet_row = second->sheet_row;
  return wiring::InsertJunction(temporary.get(), second, pass_on, x_offset, y_offset, &temporary,
                                first);
}

}  // namespace

KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset, int y_offset) {
  if (a == b || !IsValidObject(a) || !IsValidObject(b)) return nullptr;
  if (IsCadRectObject(b) && IsInstanceOf(b, Str(names::kStrDiagramFrameKind)) &&
      HasValue(a, Str(names::kStrDiagramMemberSlot)))
    GetCircuitHost().ToggleDiagramComponent(b, a);

  a = JunctionOrSelf(a);
  b = JunctionOrSelf(b);
  MarkConnectionsForUpdate(a);
  MarkConnectionsForUpdate(b);
  a = NearestFreePort(a, x_offset, y_offset);
  b = NearestFreePort(b, x_offset, y_offset);

  if (IsSegment(a) && IsPort(b)) {
    ConnectPorts(b, a, pass_on, 0, 0);
    return nullptr;
  }
  if (IsSegment(a) && IsSegment(b)) return JoinTwoWires(a, b, pass_on, x_offset, y_offset);
  if (IsSegment(b) && IsPort(a))
    return wiring::InsertJunction(a, b, pass_on, x_offset, y_offset, nullptr, nullptr);
  return LinkPlain(a, b);
}
