// Dissolving a T-junction that sits between exactly two wires: the wires become one wire from
// one far port through the junction's place to the other.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "kb/delete_objects.h"
#include "kb/delete_objects_internal.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// The line width that a wire object leaves to its merged successor unless another is set.
constexpr int kDefaultLineWidth = 2;
// Instance names begin with the four-digit sheet number, which the second name drops.
constexpr std::size_t kSheetPrefixLength = 4;

struct WiredPort {
  KbObject* junction_port;  // the junction's own port
  KbObject* far_port;       // the port at the wire's other end
  KbObject* holder;         // whichever of the two holds the geometry
};

// The port that holds the wire of `port`: the port itself when its x1 list has a value, else
// its peer when the peer's has; null when neither.
KbObject* LineHolder(KbObject* port, KbObject* peer) {
  if (LineGeometryCount(port) >= 1) return port;
  if (peer && LineGeometryCount(peer) >= 1) return peer;
  return nullptr;
}

// The wire's segments running from `start` (a far port) toward the junction. The geometry is
// stored from its holder outward; the port points decide, and where they match neither end
// the holder does.
std::vector<LineSegment> RunFrom(const WiredPort& wire, KbObject* start) {
  std::vector<LineSegment> stored = ReadLineGeometry(wire.holder);
  if (stored.empty()) return stored;
  const LinePoint point = PortPoint(start);
  bool reverse;
  if (LinePoint{stored.front().x1, stored.front().y1} == point)
    reverse = false;
  else if (LinePoint{stored.back().x2, stored.back().y2} == point)
    reverse = true;
  else
    reverse = wire.holder != start;
  if (!reverse) return stored;
  std::vector<LineSegment> reversed;
  reversed.reserve(stored.size());
  for (auto it = stored.rbegin(); it != stored.rend(); ++it) reversed.push_back(Reversed(*it));
  return reversed;
}

int WireWidth(KbObject* junction_port) {
  KbObject* wire = LinkedObject(junction_port, Sym(names::kSymWire));
  return wire ? static_cast<int>(GetSlotValue(wire, Sym(names::kSymLineWidth))) : 0;
}

const char* WireClassFor(KbObject* junction_port) {
  if (IsInstanceOf(junction_port, Sym(names::kSymElectricPoint)))
    return Str(names::kStrElectricWireClass);
  if (IsInstanceOf(junction_port, Sym(names::kSymHydraulicPoint)))
    return Str(names::kStrHydraulicWireClass);
  if (IsInstanceOf(junction_port, Sym(names::kSymPneumaticPoint)))
    return Str(names::kStrPneumaticWireClass);
  ReportErrorCode(kErrorUnknownWireMedium, kKbModuleA, kKbModuleB);
  return Str(names::kStrFallbackWireClass);
}

// The wire object's name: the first port's name and the second's without its sheet number.
// A name too short to carry a sheet number is used whole.
std::string WireName(const KbObject* a, const KbObject* b) {
  const char* second = b->name ? b->name : "";
  if (std::strlen(second) >= kSheetPrefixLength) second += kSheetPrefixLength;
  const char* format = Str(names::kStrWireNameFormat);
  const int length = std::snprintf(nullptr, 0, format, a->name ? a->name : "", second);
  if (length < 0) return std::string();
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(name.data(), name.size(), format, a->name ? a->name : "", second);
  name.resize(static_cast<std::size_t>(length));
  return name;
}

void Link(KbObject* holder, const char* slot, KbObject* target) {
  kb::SetSlot(holder, slot, target);
}

}  // namespace

void MergeJunctionLines(KbObject* junction) {
  std::vector<WiredPort> wired;
  for (int symbol : kJunctionPortSymbols) {
    KbObject* port = LinkedObject(junction, Sym(symbol));
    if (!port || !LinkedObject(port, Sym(names::kSymWire))) continue;
    KbObject* peer = LinkedObject(port, Sym(names::kSymPeer));
    KbObject* holder = LineHolder(port, peer);
    if (!holder) return;  // a wire without geometry: nothing to merge
    wired.push_back({port, peer, holder});
  }
  if (wired.size() != 2) return;
  // A is the far end of the first wired port in the order 47, 49, 94, B that of the other.
  const WiredPort* first = nullptr;
  for (int symbol : {47, 49, 94})
    for (const WiredPort& w : wired)
      if (!first && w.junction_port == LinkedObject(junction, Sym(symbol))) first = &w;
  if (!first) first = &wired[0];
  const WiredPort* second = first == &wired[0] ? &wired[1] : &wired[0];
  KbObject* a = first->far_port;
  KbObject* b = second->far_port;
  if (!a || !b || a == b) return;

  const int width_a = WireWidth(first->junction_port);
  const int width = width_a == kDefaultLineWidth ? WireWidth(second->junction_port) : width_a;
  KbObject* old_wire = LinkedObject(first->junction_port, Sym(names::kSymWire));
  const KbValue layer = old_wire ? GetSlotValue(old_wire, Sym(names::kSymLayer)) : 0;
  const int layer_type = old_wire ? GetSlotValueType(old_wire, Sym(names::kSymLayer)) : 0;
  const char* wire_class = WireClassFor(first->junction_port);

  // The merged run: from A to the junction, then from the junction to B. Both are whole
  // vectors, so wires of any length merge without a fixed-size buffer.
  std::vector<LineSegment> run = RunFrom(*first, a);
  std::vector<LineSegment> from_b = RunFrom(*second, b);
  if (run.empty() || from_b.empty()) return;
  const std::size_t last_of_first = run.size() - 1;
  for (auto it = from_b.rbegin(); it != from_b.rend(); ++it) run.push_back(Reversed(*it));
  if (run.size() > static_cast<std::size_t>(kMaxListElements)) return;

  DeleteCircuitObject(first->junction_port);
  DeleteCircuitObject(second->junction_port);
  if (!IsValidObject(a) || !IsValidObject(b)) return;
  TidyLineJoint(run, last_of_first);

  DeleteLineGeometry(a);
  for (const LineSegment& segment : run) AppendLineSegment(a, segment);
  const std::string name = WireName(a, b);
  CreateNamedInstance(wire_class, name.c_str());
  KbObject* wire = FindObject(name.c_str());
  if (!wire) return;
  wire->sheet_row = junction->sheet_row;
  Link(wire, Sym(names::kSymPeer), a);
  Link(wire, Sym(names::kSymTPort1), a);
  Link(wire, Sym(names::kSymTPort2), b);
  Link(a, Sym(names::kSymWire), wire);
  Link(b, Sym(names::kSymWire), wire);
  Link(a, Sym(names::kSymPeer), b);
  Link(b, Sym(names::kSymPeer), a);
  SetSlotValue(wire, Sym(names::kSymLineWidth), kKbInt, width);
  if (layer_type == kKbInt) SetSlotValue(wire, Sym(names::kSymLayer), kKbInt, layer);
  MarkConnectionsForUpdate(a);
  MarkConnectionsForUpdate(b);
}
