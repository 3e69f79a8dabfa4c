/*
 * Sorts objects by class, derives a wire's name and class from its ports and ties two ports
 * together through a wire object. LinkThroughWire first gets hold of an object, by name if it can,
 * and only then writes the slots, so a null result leaves both ports' links as they were. The
 * caller picks the wire class, for which WireClassOfPort serves, and must pass a non-null p,
 * though WireName itself accepts null.
 */
#include "kb/wire_links.h"

#include <cstdio>
#include <cstring>

#include "core/error_report.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace wiring {

namespace {
// Instance names begin with the four-digit sheet number.
constexpr std::size_t kSheetPrefixLength = 4;
}  // namespace

// The classes are tested in this order and the first that fits decides.
Medium MediumOfPort(KbObject* port) {
  if (!port) return Medium::kNone;
  if (IsInstanceOf(port, Sym(names::kSymElectricPoint))) return Medium::kElectric;
  if (IsInstanceOf(port, Sym(names::kSymHydraulicPoint))) return Medium::kHydraulic;
  if (IsInstanceOf(port, Sym(names::kSymPneumaticPoint))) return Medium::kPneumatic;
  return Medium::kNone;
}

bool IsPort(KbObject* object) { return object && IsConnectionObject(object); }

bool IsSegment(KbObject* object) {
  return object &&
         (IsLineSegmentObject(object) || IsInstanceOf(object, Str(names::kStrSegmentClass)));
}

bool IsJunction(KbObject* object) {
  return object && IsInstanceOf(object, Str(names::kStrJunctionClass)) != 0;
}

KbObject* FirstParent(const KbObject* object) {
  return object && object->parent_count > 0 ? object->parents[0] : nullptr;
}

std::string WireName(const KbObject* first, const KbObject* second) {
  const char* a = first && first->name ? first->name : "";
  const char* b = second && second->name ? second->name : "";
  // With "0001A" and "0002B" the format receives "0001A" and "B"; a second name of four characters
  // or fewer gives an empty part.
  b = std::strlen(b) >= kSheetPrefixLength ? b + kSheetPrefixLength : "";
  const char* format = Str(names::kStrWireNameFormat);
  // This call only measures. The string gets one byte more for the terminating zero, which the
  // resize then cuts off.
  const int length = std::snprintf(nullptr, 0, format, a, b);
  // An empty name makes LinkThroughWire take the unnamed path.
  if (length < 0) return std::string();
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(name.data(), name.size(), format, a, b);
  name.resize(static_cast<std::size_t>(length));
  return name;
}

const char* WireClassOfPort(KbObject* port, long error_code) {
  switch (MediumOfPort(port)) {
    case Medium::kElectric:
      return Str(names::kStrElectricWireClass);
    case Medium::kHydraulic:
      return Str(names::kStrHydraulicWireClass);
    case Medium::kPneumatic:
      return Str(names::kStrPneumaticWireClass);
    case Medium::kNone:
      break;
  }
  // Reached only without a known medium; the error is reported, yet the caller still gets a class
  // to go on with.
  ReportErrorCode(error_code, kKbModuleA, kKbModuleB);
  return Str(names::kStrFallbackWireClass);
}

KbObject* LinkThroughWire(KbObject* p, KbObject* q, const char* wire_class) {
  return LinkThroughWire(p, q, wire_class, WireName(p, q));
}

KbObject* LinkThroughWire(KbObject* p, KbObject* q, const char* wire_class,
                          const std::string& name) {
  KbObject* wire = nullptr;
  // A name already taken (an older object of that name) must not be linked as a wire.
  if (!name.empty() && !FindObject(name.c_str())) {
    CreateNamedInstance(wire_class, name.c_str());
    // Looking the name up again shows whether the creation worked; if not, the next step makes an
    // object without this name.
    wire = FindObject(name.c_str());
  }
  if (!wire) wire = CreateSheetInstance(wire_class, p->sheet_row);
  if (!wire) return nullptr;
  // CreateNamedInstance was not told the sheet, so it is set here for either path.
  wire->sheet_row = p->sheet_row;
  // The peer slot has two meanings: on the wire it holds p, on each port the opposite port.
  kb::SetSlot(wire, Sym(names::kSymPeer), p);
  kb::SetSlot(wire, Sym(names::kSymTPort1), p);
  kb::SetSlot(wire, Sym(names::kSymTPort2), q);
  kb::SetSlot(p, Sym(names::kSymWire), wire);
  kb::SetSlot(q, Sym(names::kSymWire), wire);
  kb::SetSlot(p, Sym(names::kSymPeer), q);
  kb::SetSlot(q, Sym(names::kSymPeer), p);
  return wire;
}

}  // namespace wiring
