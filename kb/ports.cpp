/*
 * Creates ports and links them with their owners, stores port definitions taken from the symbol
 * table, and flags ports whose connections need an update. Definitions live in numbered slots of
 * the object, one facet each for kind, x and y; the writer and ReadPortDefinition build the slot
 * name with the same helper, so they must stay in step.
 */
#include "kb/ports.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/line_geometry.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/rotate_coordinate.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/symbol_port_table.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

void MarkForUpdate(KbObject* object) {
  if (IsValidObject(object)) FlagConnectionForUpdate(object);
}

// The name of the port-definition slot of port number `number`.
std::string PortDefinitionSlotName(int number) {
  char name[64];
  std::snprintf(name, sizeof name, Str(names::kStrPortDefinitionFormat), number);
  return name;
}

void WritePortDefinitions(KbObject* object, const SymbolPortRecord& record) {
  for (const SymbolPort& port : ListSymbolPorts(record)) {
    const std::string slot = PortDefinitionSlotName(port.number);
    SetFacetValue(object, slot.c_str(), Str(names::kStrPortKindFacet), kKbInt, port.kind);
    SetFacetValue(object, slot.c_str(), Sym(names::kSymXFacet), kKbInt, port.x);
    SetFacetValue(object, slot.c_str(), Sym(names::kSymYFacet), kKbInt, port.y);
  }
  // Only a box whose right edge is still 0 takes the symbol's size; any other box is kept.
  if (object->box[2] == 0) {
    object->box[0] = 0;
    object->box[1] = 0;
    object->box[2] = record.width;
    object->box[3] = record.height;
  }
}

}  // namespace

const char* PortClassForKind(int kind) {
  switch (kind) {
    case kPortHydraulic:
      return Sym(names::kSymHydraulicPoint);
    case kPortElectric:
      return Sym(names::kSymElectricPoint);
    case kPortKind3:
      return Str(names::kStrPortClassKind3);
    case kPortKind4:
      return Str(names::kStrPortClassKind4);
    case kPortKind5:
      return Str(names::kStrPortClassKind5);
    case kPortPneumatic:
      return Sym(names::kSymPneumaticPoint);
    default:
      return Str(names::kStrPortClass);
  }
}

namespace {

// Casting NaN or a value outside int is undefined, so both are caught before the cast. The upper
// bound leaves room for the box size that CreatePort adds to reach the far edges.
int PortCorner(double corner) {
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max() - 2 * kPortHalfBox;
  if (!(corner >= kLowest)) return static_cast<int>(kLowest);  // NaN too
  if (corner > kHighest) return static_cast<int>(kHighest);
  return static_cast<int>(std::trunc(corner));
}

}  // namespace

KbObject* CreatePort(KbObject* owner, int sheet_row, int x, int y, int dx, int dy, int kind,
                     const char* name) {
  if (!IsValidObject(owner)) return nullptr;
  const int angle = static_cast<int>(GetSlotValue(owner, Sym(names::kSymAngle)));
  const char* class_name = PortClassForKind(kind);
  KbObject* port = nullptr;
  // An existing object of that name is taken over with the class it has; the kind counts only for
  // a new one. CreateNamedInstance returns nothing, so the object is looked up again.
  if (name && *name) {
    port = FindObject(name);
    if (!port) {
      CreateNamedInstance(class_name, name);
      port = FindObject(name);
    }
  } else {
    port = CreateSheetInstance(class_name, sheet_row);
  }
  if (!port) return nullptr;

  // The offset (dx, dy) runs from the owner's centre in its unturned frame. For an owner of 200 by
  // 100 at (0, 0) with angle 0, the offset (-100, 0) centres the port on (0, 50), the middle of
  // the left edge.
  const double turned_x = RotateCoordinate(1, angle, dx, dy);
  const double turned_y = RotateCoordinate(0, angle, dx, dy);
  // Boxes from damaged files or far-off owners reach the ends of int: the sums are taken in
  // double and the corner held where the whole port box still fits.
  const double half_width = (static_cast<double>(owner->box[2]) - owner->box[0]) / 2;
  const double half_height = (static_cast<double>(owner->box[3]) - owner->box[1]) / 2;
  port->box[0] = PortCorner(turned_x + x + std::trunc(half_width) - kPortHalfBox);
  port->box[1] = PortCorner(turned_y + y + std::trunc(half_height) - kPortHalfBox);
  port->box[2] = port->box[0] + 2 * kPortHalfBox;
  port->box[3] = port->box[1] + 2 * kPortHalfBox;
  // CreateNamedInstance is given no sheet, so the row is set here for both paths. It is held in
  // one byte, which limits rows to 0 to 255.
  port->sheet_row = static_cast<std::uint8_t>(sheet_row);

  // The link is kept in both directions. AddPortAtPoint numbers its next port by the length of
  // this list.
  kb::AppendSlot(owner, Sym(names::kSymPortList), port);
  kb::SetSlot(port, Sym(names::kSymOwner), owner);
  return port;
}

std::optional<PortDefinition> ReadPortDefinition(KbObject* object, int number) {
  const std::string definition = PortDefinitionSlotName(number);
  const char* slot = definition.c_str();
  // Only a missing slot gives no definition; a missing facet in an existing slot reads as 0.
  if (!HasSlot(object, slot, nullptr)) return std::nullopt;
  return PortDefinition{kb::ReadFacet<int>(object, slot, Str(names::kStrPortKindFacet)).value_or(0),
                        kb::ReadFacet<int>(object, slot, Sym(names::kSymXFacet)).value_or(0),
                        kb::ReadFacet<int>(object, slot, Sym(names::kSymYFacet)).value_or(0)};
}

int DefinePortsFromSymbols(int sheet_row) {
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusDefiningPorts);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (!object || object->sheet_row != sheet_row) continue;
    // An object that has or inherits this slot is passed over, so its own definitions are not
    // overwritten from the symbol.
    if (FindSlotOrInherited(object, Sym(names::kSymPortDefinition), nullptr) >= 0) continue;
    const char* symbol = kb::SlotText(object, Sym(names::kSymSymbolName));
    const SymbolPortRecord* record = symbol ? FindSymbolPortEntry(symbol) : nullptr;
    if (record) WritePortDefinitions(object, *record);
  }
  host.ShowStatusText(0);
  return 1;
}

// The sheet is marked dirty first, then the first link that applies decides what is flagged: the
// object itself if it is a connection, its gate port, its peer with the peer's own peer, or else
// each port in its list.
void MarkConnectionsForUpdate(KbObject* object) {
  if (!IsValidObject(object)) return;
  SetConnectionsDirty(object->sheet_row, true);
  if (IsConnectionObject(object)) {
    FlagConnectionForUpdate(object);
    return;
  }
  if (KbObject* port = LinkedObject(object, Sym(names::kSymGate))) {
    FlagConnectionForUpdate(port);
    return;
  }
  if (KbObject* peer = LinkedObject(object, Sym(names::kSymPeer))) {
    FlagConnectionForUpdate(peer);
    MarkForUpdate(LinkedObject(peer, Sym(names::kSymPeer)));
    return;
  }
  for (KbObject* port : kb::ReadSlotElements<KbObject*>(object, Sym(names::kSymPortList)))
    MarkForUpdate(port);
}
