// Putting a T-junction into a wire: the wire is cut where a port joins it, the junction takes
// the cut, and the two halves become two wires ending at the junction.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "kb/circuit_host.h"
#include "kb/connect_ports.h"
#include "kb/connect_ports_internal.h"
#include "kb/delete_objects.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/wire_links.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace wiring {

namespace {

// A port this close (in 1/1024 units) to the wire's line puts the junction in line with it.
constexpr std::int64_t kSnapReach = 16384;
// Slots for the junction's ports, in creation order. InsertJunction links the first to the wire's
// first half and the second to its second half; the other two get no link from the split itself.
constexpr int kJunctionPortSymbols[4] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                                         names::kSymTPort4};

struct JunctionClass {
  const char* name;
  int port_kind;
};

// The medium of the joining port picks the class, not that of the wire being cut. A port without a
// medium is reported and still gets the plain junction class with port kind 0.
JunctionClass JunctionClassFor(KbObject* port) {
  switch (MediumOfPort(port)) {
    case Medium::kHydraulic:
      return {Str(names::kStrHydraulicJunctionClass), kPortHydraulic};
    case Medium::kElectric:
      return {Str(names::kStrElectricJunctionClass), kPortElectric};
    case Medium::kPneumatic:
      return {Str(names::kStrPneumaticJunctionClass), kPortPneumatic};
    case Medium::kNone:
      break;
  }
  ReportErrorCode(kErrorPlainJunctionClass, kKbModuleA, kKbModuleB);
  return {Str(names::kStrJunctionClass), 0};
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// A half of exactly one segment is stored as two half segments, so that the connection pass
// keeps it instead of routing it anew.
void StoreHalf(KbObject* port, std::vector<LineSegment> half) {
  // Segments are appended one by one, so the old geometry has to go first. An empty half therefore
  // leaves the port with none.
  DeleteLineGeometry(port);
  if (half.size() == 1) {
    const LineSegment whole = half[0];
    // The difference is taken in 64 bits so that far-apart ends cannot overflow. From 0 to 2049
    // the middle is 1024, and both halves share that point.
    const int mx = ClampToInt(whole.x1 + (std::int64_t{whole.x2} - whole.x1) / 2);
    const int my = ClampToInt(whole.y1 + (std::int64_t{whole.y2} - whole.y1) / 2);
    half = {{whole.x1, whole.y1, mx, my}, {mx, my, whole.x2, whole.y2}};
  }
  for (const LineSegment& segment : half) AppendLineSegment(port, segment);
}

// The class's defaults of its listed state slots go into the new junction.
void CopyClassDefaults(KbObject* junction, KbObject* class_object) {
  if (!class_object) return;
  const char* list_slot = Sym(names::kSymStateList1);
  const char* marker = Sym(names::kSymMarkerFacet);
  // For each listed slot the derived flag and the marker facet are copied whatever the type, but
  // the value itself only when it is a symbol or a float.
  for (kb::Symbol slot : kb::ReadSlotElements<kb::Symbol>(class_object, list_slot)) {
    if (!slot.text) continue;
    char derived[512];
    std::snprintf(derived, sizeof derived, Str(names::kStrDerivedFlagFormat), slot.text);
    SetSlotValue(junction, derived, kKbBoolean, GetSlotValue(class_object, derived));
    SetFacetValue(junction, slot.text, marker, kKbBoolean,
                  GetFacetValue(class_object, slot.text, marker));
    const int type = GetSlotValueType(class_object, slot.text);
    if (type == kKbSymbolValue)
      SetSlotValue(junction, slot.text, kKbSymbolValue, GetSlotValue(class_object, slot.text));
    else if (type == kKbFloat)
      SetSlotReal(junction, slot.text, GetSlotReal(class_object, slot.text));
  }
}

}  // namespace

// Works in a fixed order: read the old wire's settings and geometry, place the junction, delete
// the old wire, store and link the two halves, then join the newcomer. The halves must be linked
// before the last step, because ConnectPorts looks for a free port on the junction and skips those
// that already have a peer.
KbObject* InsertJunction(KbObject* a, KbObject* b, int pass_on, int x_offset, int y_offset,
                         TemporaryPoint* temporary, KbObject* joined_segment) {
  KbObject* o = LinkedObject(b, Sym(names::kSymGate));
  KbObject* q = o ? LinkedObject(o, Sym(names::kSymPeer)) : nullptr;
  KbObject* w = o ? LinkedObject(o, Sym(names::kSymWire)) : nullptr;
  // Width and layer are read now because the wire is deleted further down; both new wires receive
  // them.
  const KbValue width = w ? GetSlotValue(w, Sym(names::kSymLineWidth)) : 0;
  const KbValue layer = w ? GetSlotValue(w, Sym(names::kSymLayer)) : 0;
  // A port at either end of this wire cannot also be joined to its middle.
  if (a == o || a == q) return nullptr;
  const int row = b->sheet_row;

  const JunctionClass junction_class = JunctionClassFor(a);
  if (!o || !q) return nullptr;

  KbObject* junction = CreateSheetInstance(junction_class.name, row);
  KbObject* class_object = FindObject(junction_class.name);
  if (!junction || !class_object) return nullptr;
  // The class object's box gives the junction's size; half of it on each side centres the junction
  // on the cut point.
  const std::int64_t hw = (std::int64_t{class_object->box[2]} - class_object->box[0]) / 2;
  const std::int64_t hh = (std::int64_t{class_object->box[3]} - class_object->box[1]) / 2;
  const std::int64_t sx1 = std::min(b->box[0], b->box[2]);
  const std::int64_t sx2 = std::max(b->box[0], b->box[2]);
  const std::int64_t sy1 = std::min(b->box[1], b->box[3]);
  const std::int64_t sy2 = std::max(b->box[1], b->box[3]);

  std::int64_t ox = x_offset;
  std::int64_t oy = y_offset;
  // Offsets count from the segment's low corner. On a vertical or horizontal segment the offset
  // across the line is dropped, so the cut stays on the wire.
  if (sx1 == sx2)
    ox = 0;
  else if (sy1 == sy2)
    oy = 0;
  // Snaps the cut to the joining port when that lies near the requested offset and strictly inside
  // the segment's span. With sx1 10240, sx2 112640, hw 5120 and a port edge at 50000, z is 44880;
  // a requested 40000 is 4880 away, so ox becomes 44880 and jx 55120. A vertical segment has no
  // span in x and keeps 0.
  const std::int64_t z = a->box[0] - sx1 + hw;
  if (std::llabs(z - ox) < kSnapReach && z > 0 && z < sx2 - sx1) ox = z;
  const std::int64_t zy = a->box[1] - sy1 + hh;
  if (std::llabs(zy - oy) < kSnapReach && zy > 0 && zy < sy2 - sy1) oy = zy;
  const int jx = ClampToInt(sx1 + ox);
  const int jy = ClampToInt(sy1 + oy);
  junction->box[0] = ClampToInt(jx - hw);
  junction->box[1] = ClampToInt(jy - hh);
  junction->box[2] = ClampToInt(jx + hw);
  junction->box[3] = ClampToInt(jy + hh);
  junction->sheet_row = static_cast<std::uint8_t>(row);

  KbObject* ports[4] = {};
  for (int i = 0; i < 4; ++i) {
    ports[i] = CreatePort(junction, row, junction->box[0], junction->box[1], 0, 0,
                          junction_class.port_kind, nullptr);
    if (ports[i]) kb::SetSlot(junction, Sym(kJunctionPortSymbols[i]), ports[i]);
  }
  MoveObject(junction, row, 0, 0, 0);
  KbObject* x_port = ports[1];

  // The whole wire is copied, however long: each half keeps all its segments.
  const std::vector<LineSegment> segments = ReadLineGeometry(o);
  // Copied before the segment is deleted, since the box is what identifies the cut segment in the
  // geometry list.
  const LineSegment cut_box{b->box[0], b->box[1], b->box[2], b->box[3]};
  // The old wire goes even without geometry to split: o and q must not stay linked to each
  // other while both are linked to the junction. Both ports stay, unwired.
  DeleteCircuitObject(b);
  if (segments.empty()) {
    ReportErrorCode(kErrorWireWithoutSegments, kKbModuleA, kKbModuleB);
  } else {
    std::vector<LineSegment> first_half, second_half;
    std::size_t i = 0;
    // Wire (0,0)-(100,0)-(100,80) cut at (100,40) in its second segment gives a first half of
    // (0,0)-(100,0)-(100,40) and a second half of (100,40)-(100,80), which StoreHalf divides at
    // (100,60). The box must match a segment exactly, direction included; without a match the
    // whole list goes to the first half.
    for (; i < segments.size() && !(segments[i] == cut_box); ++i) first_half.push_back(segments[i]);
    if (i < segments.size()) {
      first_half.push_back({segments[i].x1, segments[i].y1, jx, jy});
      second_half.push_back({jx, jy, segments[i].x2, segments[i].y2});
      for (++i; i < segments.size(); ++i) second_half.push_back(segments[i]);
    }
    // Each half is stored on the port passed first to LinkThroughWire below: o for the first wire,
    // x_port for the second.
    StoreHalf(o, std::move(first_half));
    if (x_port) StoreHalf(x_port, std::move(second_half));
  }

  for (KbObject* port : ports)
    if (port) port->mark = kMarkInternal;
  CopyClassDefaults(junction, class_object);

  auto give_wire_settings = [&](KbObject* wire) {
    if (!wire) return;
    SetSlotValue(wire, Sym(names::kSymLineWidth), kKbInt, width);
    SetSlotValue(wire, Sym(names::kSymLayer), kKbInt, layer);
  };
  // The ports are tested again because the old wire was deleted since they were looked up.
  if (ports[0] && IsValidObject(o))
    give_wire_settings(
        LinkThroughWire(o, ports[0], WireClassOfPort(o, kErrorUnknownMediumFirstHalf)));
  if (x_port && IsValidObject(q))
    give_wire_settings(LinkThroughWire(x_port, q, WireClassOfPort(q, kErrorUnknownMediumSecondHalf),
                                       WireName(q, x_port)));

  if (temporary) {
    // In this case `a` is the temporary point itself, so it must not be used from here on.
    // Discarding it also clears the holder, which makes the later destructor call harmless.
    temporary->Discard();
    const ClickPoint click = LastClickPoint();
    // The junction is marked selected only while the undo record is made.
    junction->mark = kMarkSelected;
    GetCircuitHost().RecordUndoConnectionLine(row, nullptr, joined_segment, click.x, click.y,
                                              junction);
    junction->mark = kMarkNone;
    // Joins the new junction to the other wire, which puts a second junction there. That nested
    // insertion gets no temporary point, so it finishes through the plain link below.
    ConnectPorts(junction, joined_segment, pass_on, click.x, click.y);
    return junction;
  }
  ConnectPorts(a, junction, pass_on, 0, 0);
  return junction;
}

}  // namespace wiring
