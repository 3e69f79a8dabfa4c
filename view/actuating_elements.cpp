/*
 * Connects a contact, port or valve with the element that actuates it, matching both by
 * designation, and derives state texts, switch positions and helper pictures from that match.
 * FindVariantObject tries the link kept in the object's slot and falls back to
 * FindDefaultVariantObject, which searches anew and rewrites or deletes that link. For a sensor
 * rail, a mark counts as actuated when it bears the designation and lies at the piston of the
 * cylinder the rail is aligned with. The remaining functions shift ports after a width change,
 * look up designations on a sheet and hand objects to the painter. Nearly all results are read
 * from or written to knowledge-base slots, so lookups here can change the store.
 */
#include "view/actuating_elements.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "view/actuating_classes.h"
#include "view/component_parts.h"
#include "view/component_ports.h"
#include "view/component_state.h"
#include "view/designation_index.h"
#include "view/painter_drawing.h"

using actuating::DesignationOf;
using actuating::IsSensorRail;
using actuating::kSensorMarks;
using actuating::MarkBears;
using actuating::RailBears;
using actuating::SameName;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr int kFirstObject = 2;
constexpr int kMarkSelected = 1;
constexpr int kMarkInternal = 4;
// Positions are reals, so they are compared within this distance, exclusive: a mark at 0.5 meets a
// piston at 0.50005 but not one at 0.5002.
constexpr double kAtPiston = 0.0001;
constexpr int kRunStopped = 0x2;

std::string Numbered(int format_entry, int i) { return actuating::NumberedName(format_entry, i); }

// Mark i of the rail lies at its cylinder's piston position.
bool MarkAtPiston(KbObject* rail, KbObject* cylinder, int i) {
  const double mark = GetSlotReal(rail, Numbered(names::kStrMarkPositionFormat, i).c_str());
  const double piston = GetSlotReal(cylinder, Str(names::kStrPistonPositionSlot));
  return std::fabs(mark - piston) < kAtPiston;
}

// These contacts and push-buttons may carry a switch type, which lets SelectActuatorFacet replace
// the rail's general text with one for that type.
bool IsSwitchClass(KbObject* object) {
  for (int kind : {kDrawKindMakeContact, kDrawKindBreakContact, kDrawKindChangeoverContact,
                   kDrawKindMakePushButton, kDrawKindBreakPushButton}) {
    if (IsOfDrawKind(object, kind)) return true;
  }
  return false;
}

// Null when the slot name, the facet name or the facet record is missing, so callers can chain a
// fallback without checking the slot first.
const char* FacetText(KbObject* object, const char* slot, const char* facet) {
  if (!slot || !facet) return nullptr;
  const KbFacet* record = FindFacetRecord(object, slot, facet);
  if (!record) return nullptr;
  return kb::TextOf({record->type, record->value});
}

// Objects come in table order, and FindObjectByDesignation takes the first match, so this order
// decides between equal designations. Empty table entries are skipped.
std::vector<KbObject*> SheetObjects(int sheet) {
  std::vector<KbObject*> found;
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet) found.push_back(o);
  }
  return found;
}

}  // namespace

// Searches without trusting the present link, then brings the link slot in line with the outcome.
// An object without a designation returns at once and keeps whatever link it has.
KbObject* FindDefaultVariantObject(KbObject* object) {
  if (object == nullptr || DesignationOf(object) == nullptr) return nullptr;
  KbObject* found =
      DesignationIndexEnabled() ? IndexedActuatingElement(object) : WalkForActuatingElement(object);
  const KbSymbol link = actuating::CurrentSlotNames().link;
  const int own = FindSlotBySymbol(object, link);
  if (found) {
    // Written only when it changes: rewriting the same link would change nothing.
    const KbFacet* held = own >= 0 ? object->slots[own]->facets[0] : nullptr;
    // The link counts as current when its first facet holds this very object and the slot's value
    // count is negative; any other content is replaced.
    const bool linked = held && held->type == kKbObjectValue && held->value == kb::WordOf(found) &&
                        GetValueCount(object->slots[own]) < 0;
    if (!linked) kb::SetSlot(object, link, found);
  } else if (own >= 0) {
    // With no element found, a link left in place would be offered to FindVariantObject again on
    // the next call.
    DeleteSlot(object, own);
  }
  return found;
}

// The quick path: a link that is still valid and still bears the designation spares the search. A
// null designation matches nothing, so it leads to the search.
KbObject* FindVariantObject(KbObject* object, const char* designation) {
  if (object == nullptr) return nullptr;
  KbObject* element = kb::SymbolSlotObject(object, actuating::CurrentSlotNames().link);
  if (element == nullptr || !IsValidObject(element)) return FindDefaultVariantObject(object);
  const bool match = IsSensorRail(element) ? RailBears(element, designation)
                                           : SameName(DesignationOf(element), designation);
  return match ? element : FindDefaultVariantObject(object);
}

// The type number picks the slot to read: type 2 fills 2 into the slot-name format and reads
// STATE_FACET there. A missing type reads as 0, and that, a negative type or an absent text gives
// FALLBACK.
const char* SelectSwitchTypeFacet(KbObject* object, const char* state_facet, const char* fallback) {
  const int type = kb::ReadSlot<int>(object, Str(names::kStrSwitchTypeSlot)).value_or(0);
  if (type <= 0) return fallback;
  const char* text =
      FacetText(object, Numbered(names::kStrSwitchTypeFormat, type).c_str(), state_facet);
  return text ? text : fallback;
}

// Relay-like elements are answered by the facet of the slot named after their class; a rail also
// needs its marks compared with the piston. OUT_STATE is written only when a mark is actuated, so
// the caller must set it beforehand.
const char* SelectActuatorFacet(KbObject* object, KbObject* element, const char* state_slot,
                                const char* marked_state, const char* state_facet,
                                const char** out_state) {
  if (object == nullptr || element == nullptr) return nullptr;
  for (int kind : actuating::kActuatorKinds) {
    if (IsOfDrawKind(element, kind)) return FacetText(object, DrawKindClass(kind), state_facet);
  }
  if (!IsSensorRail(element)) return nullptr;
  const char* sensor_slot = Str(names::kStrSensorRailClass);
  const bool switch_class = IsSwitchClass(object);
  const char* result = FacetText(object, sensor_slot, state_facet);
  if (switch_class) result = SelectSwitchTypeFacet(object, state_facet, result);
  // While this bit is set the marks are not consulted, and the text for the unactuated state
  // stands.
  if (GetCircuitHost().GetSheetRunState(object->sheet_row) & kRunStopped) return result;
  KbObject* cylinder = GetComponentParts().AlignWithNearestCylinder(element);
  if (cylinder == nullptr || marked_state == nullptr) return result;
  const char* designation = DesignationOf(object);
  for (int i = 0; i < kSensorMarks; ++i) {
    if (!MarkBears(element, i, designation)) continue;
    // STATE_SLOT is neither read nor written here; passing null merely keeps the marked state from
    // being chosen.
    if (!MarkAtPiston(element, cylinder, i) || state_slot == nullptr) continue;
    if (out_state) *out_state = marked_state;
    const std::string facet = std::string(Str(names::kStrStatePrefix)) + marked_state;
    // The marked text replaces the earlier one even when it is null; a switch type may then still
    // supply its own.
    result = FacetText(object, sensor_slot, facet.c_str());
    if (switch_class) result = SelectSwitchTypeFacet(object, facet.c_str(), result);
  }
  return result;
}

// Looks for sensors that actuate the component's ports and stores the resulting position in its
// switch-position slot. With both port slots given, the two ends are weighed against each other;
// otherwise the first position found decides.
const char* ResolveSensorSwitchedPosition(KbObject* component, const char* default_position,
                                          const char* position_a, const char* position_b,
                                          const char* port_slot_a, const char* port_slot_b) {
  if (component == nullptr) return default_position;
  KbObject* port_a = port_slot_a ? kb::SlotObject(component, port_slot_a) : nullptr;
  KbObject* port_b = port_slot_b ? kb::SlotObject(component, port_slot_b) : nullptr;
  const bool both_given = port_slot_a && port_slot_b;
  const char* remembered = nullptr;
  const char* result = nullptr;
  bool done = false;
  const char* mechanical = Str(names::kStrPortClassKind5);
  const char* ports = Sym(names::kSymPortList);
  const std::vector<KbObject*> candidates = SheetObjects(component->sheet_row);
  const int count = GetSlotValueCount(component, ports);
  for (int p = 0; p < count && !done; ++p) {
    KbObject* port = kb::ReadSlotElement<KbObject*>(component, ports, p).value_or(nullptr);
    if (!port || !IsValidObject(port) || port->mark == kMarkInternal) continue;
    if (!IsInstanceOf(port, mechanical)) continue;
    if (both_given && port != port_a && port != port_b) continue;
    const char* designation = DesignationOf(port);
    if (!designation) continue;
    for (KbObject* o : candidates) {
      if (o->class_code == kKindLineSegment || !IsFramedObject(o)) continue;
      const char* position = nullptr;
      if (IsSensorRail(o)) {
        KbObject* cylinder = GetComponentParts().AlignWithNearestCylinder(o);
        bool actuated = false;
        for (int i = 0; cylinder && i < kSensorMarks && !actuated; ++i) {
          actuated = MarkBears(o, i, designation) && MarkAtPiston(o, cylinder, i);
        }
        if (!actuated) continue;
        // A rail yields a position only for a port named by one of the slots, whereas the roller
        // valve below gives position A to any matching port other than port B.
        if (port == port_a && position_a)
          position = position_a;
        else if (port == port_b && position_b)
          position = position_b;
      } else if (IsOfDrawKind(o, kDrawKindRollerValve)) {
        // The piston position selects which label is compared: 0.05 uses the first label, 0.1
        // already the second.
        const bool far = GetSlotReal(o, Str(names::kStrPistonPositionSlot)) >= 0.1;
        const char* text =
            kb::SlotText(o, Str(far ? names::kStrLabelSlot2 : names::kStrLabelSlot1));
        if (!SameName(text, designation)) continue;
        position = port == port_b && position_b ? position_b : position_a;
      }
      if (position == nullptr) continue;
      if (!both_given) {
        result = position;
        done = true;
      } else if (remembered == nullptr) {
        // Not final yet: the search goes on, since a later object or the other port may call for
        // the opposite position. The comparison below is by pointer, which works because each
        // position is one of the two arguments.
        remembered = position;
      } else if (position != remembered) {
        // Both ends actuated: the default position.
        result = default_position;
        done = true;
      }
      if (done) break;
    }
  }
  if (!done) result = remembered ? remembered : default_position;
  // A null result, possible when the default is null, leaves the stored position untouched.
  if (result)
    kb::SetSlot(component, Str(names::kStrSwitchPositionSlot), kb::Symbol{MakeSymbol(result, 1)});
  return result;
}

// Moves the pneumatic and hydraulic ports along the component's width axis after a width change
// and marks their connections, also for ports that stay put. The return value is always 0.
int ShiftPortsForWidth(KbObject* component, int angle, int old_width, int new_width) {
  if (component == nullptr) return 0;
  const char* ports = Sym(names::kSymPortList);
  const bool combi = IsInstanceOf(component, Str(names::kStrCombiValveClass)) != 0;
  const bool fixed_port_4 = IsInstanceOf(component, Str(names::kStrFixedPort4Class)) != 0;
  // The remainder of a negative angle is negative in C++, so a full turn is added: -90 becomes
  // 270.
  const int turn = ((angle % 360) + 360) % 360;
  const int count = GetSlotValueCount(component, ports);
  for (int i = 1; i <= count; ++i) {
    KbObject* port = kb::ReadSlotElement<KbObject*>(component, ports, i - 1).value_or(nullptr);
    if (!port || !IsValidObject(port)) continue;
    if (!IsInstanceOf(port, Sym(names::kSymPneumaticPoint)) &&
        !IsInstanceOf(port, Sym(names::kSymHydraulicPoint))) {
      continue;
    }
    // A configurable valve's side ports sit on its actuators and move with its body; its other
    // ports stay where the lines meet them while the body slides, wherever the slid body lies
    // against them.
    if (combi && (view::NamedIn(component, Str(names::kStrLeftPortsSlot), port) ||
                  view::NamedIn(component, Str(names::kStrRightPortsSlot), port))) {
      MarkConnectionsForUpdate(port);
      continue;
    }
    const bool vertical = turn == 90 || turn == 270;
    const int lo = vertical ? 1 : 0, hi = vertical ? 3 : 2;
    // A port that reaches or passes either edge of the body along this axis is not shifted; only
    // ports strictly between the edges are.
    const bool outside =
        !combi && (component->box[lo] >= port->box[lo] || port->box[hi] >= component->box[hi]);
    if (outside || (i == 4 && fixed_port_4)) {
      MarkConnectionsForUpdate(port);
      continue;
    }
    // The direction depends on the turn: widening from 100 to 140 shifts a port by -40 at 0 or 270
    // degrees and by +40 at 90 or 180. Both box edges get the same shift, so the port keeps its
    // size.
    const long long delta = (turn == 90 || turn == 180)
                                ? static_cast<long long>(new_width) - old_width
                                : static_cast<long long>(old_width) - new_width;
    const int axis = vertical ? 1 : 0;
    port->box[axis] = static_cast<int>(port->box[axis] + delta);
    port->box[axis + 2] = static_cast<int>(port->box[axis + 2] + delta);
    MarkConnectionsForUpdate(port);
  }
  return 0;
}

// Returns 0 for no match, 1 for an object of the port class and 2 for any other. The name in
// LINK_SLOT is tried first and must still lead to an object with this designation; SHEET limits
// only the search that follows.
int FindObjectByDesignation(KbObject* object, int sheet, const char* designation,
                            const char* link_slot, bool remember) {
  if (designation == nullptr) return 0;
  KbObject* found = nullptr;
  if (object && link_slot) {
    if (const char* name = kb::SlotText(object, link_slot)) {
      KbObject* linked = FindObject(name);
      if (linked && linked->mark != kMarkInternal && SameName(DesignationOf(linked), designation))
        found = linked;
    }
  }
  if (found == nullptr) {
    for (KbObject* o : SheetObjects(sheet)) {
      if (o->class_code == kKindLineSegment || !IsFramedObject(o) || o->mark == kMarkInternal)
        continue;
      if (!SameName(DesignationOf(o), designation)) continue;
      found = o;
      // The slot receives the object's name, not its designation, because the lookup above goes
      // through FindObject.
      if (object && link_slot && remember)
        kb::SetSlot(object, link_slot, kb::Symbol{MakeSymbol(o->name, 1)});
      break;
    }
  }
  if (found == nullptr) return 0;
  return IsInstanceOf(found, Str(names::kStrPortClassKind5)) ? 1 : 2;
}

void DrawHelperObjectInState(int sheet, bool running, KbObject* object, double value, bool no_value,
                             const char* picture, int x, int y) {
  if (object == nullptr) return;
  if (picture) kb::SetSlot(object, Str(names::kStrPictureSlot), kb::Symbol{MakeSymbol(picture, 1)});
  int state = 1, colour = 0;
  if (running && !no_value) {
    double reference = GetCircuitHost().GetSheetReferenceValue(sheet);
    // Written as a negation so that a NaN reference also becomes 1.0.
    if (!(reference >= 1.0)) reference = 1.0;
    // The state changes at five sixths of the reference: with 6.0, a value of 4.9 gives state 1
    // and 5.0 gives state 3. When not running or without a value, state 1 and colour 0 remain.
    state = reference * 5.0 / 6.0 > value ? 1 : 3;
    colour = value >= 0.1 ? kHelperFullColour : kHelperEmptyColour;
  }
  kb::SetSlot(object, Str(names::kStrStateSlot), state);
  kb::SetSlot(object, Str(names::kStrHelperColourSlot), colour);
  GetPainterDrawing().Component(sheet, object, x, y);
}

void DrawPointMarker(int sheet, KbObject* object, int x, int y) {
  if (object == nullptr) return;
  // Both dots share this centre, so selecting a point changes its size and colour but not its
  // place.
  const platform::Point centre{x + 6144, y + 6144};
  if (object->mark == kMarkSelected) {
    GetPainterDrawing().FilledDot(sheet, kMarkSelected, centre, 6144, 0xC0C0C0, 0xC0C0C0);
  } else {
    GetPainterDrawing().FilledDot(sheet, object->mark, centre, 3072, 0, 0);
  }
}
