/*
 * Puts the state slots of a sheet's objects back to their starting values and clears what a run
 * left in their facets. Both sheet-wide functions walk the object table, pick the objects of the
 * sheet and apply a per-slot function to the slot names held in two list slots. ResetSlotFacets
 * deals with markers and results, RestoreInitialValues with the values themselves, and neither
 * calls the other. A value is written only after it has been decoded as the type the slot already
 * has, so a facet of another type leaves the slot unchanged.
 */
#include "kb/reset_values.h"

#include <cstdio>
#include <optional>
#include <string>

#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/edit_selection.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr const char* kLineClass = "linie";

CircuitHost& Host() { return GetCircuitHost(); }

// Shows a status text for as long as the object lives and sets it to 0 on every way out of the
// scope. Copying is barred because each copy would clear the text once more.
class StatusText {
 public:
  explicit StatusText(int number) { Host().ShowStatusText(number); }
  ~StatusText() { Host().ShowStatusText(0); }
  StatusText(const StatusText&) = delete;
  StatusText& operator=(const StatusText&) = delete;
};

// A SYMBOL or text value as a symbol; nothing for any other type (its word is no text).
std::optional<kb::Symbol> AsSymbol(const KbFacet* facet) {
  if (!facet) return std::nullopt;
  if (auto symbol = kb::Decode<kb::Symbol>(facet)) {
    if (!symbol->text) return std::nullopt;
    return symbol;
  }
  if (auto text = kb::Decode<const char*>(facet)) {
    if (!*text) return std::nullopt;
    // A plain text is turned into a symbol first, so that slots of symbol type never receive a raw
    // text word.
    return kb::Symbol{MakeSymbol(*text, 1)};
  }
  return std::nullopt;
}

// The slot named by a reference facet.
const char* ReferencedSlot(KbObject* object, const char* slot_name) {
  const KbFacet* facet = FindFacetRecord(object, slot_name, Str(names::kStrReferenceFacet));
  if (!facet) return nullptr;
  auto name = AsSymbol(facet);
  return name ? name->text : nullptr;
}

bool HasFacetNamed(KbObject* object, const char* slot_name, const char* facet_name) {
  return FindFacetRecord(object, slot_name, facet_name) != nullptr;
}

// Runs the action on the slots named in the first list, then on those in the second. A name
// present in both is handled twice, which the two actions used here tolerate because they set
// fixed values.
void ForEachStateSlot(KbObject* object, void (*action)(KbObject*, const char*)) {
  for (int list : {names::kSymStateList1, names::kSymStateList2}) {
    // The lists hold SYMBOL names; anything else names no slot.
    for (const kb::Symbol name : kb::ReadSlotElements<kb::Symbol>(object, Sym(list)))
      if (name.text) action(object, name.text);
  }
}

bool IsCylinder(KbObject* object) {
  if (IsInstanceOf(object, Str(names::kStrCylinderClass)) ||
      IsInstanceOf(object, Str(names::kStrCylinderClass2)))
    return true;
  return IsDxfObject(object) &&
         (IsInstanceOf(object, kb_class::kCylDxf) || IsInstanceOf(object, kb_class::kCylAdvup));
}

// A line counts for its own sheet and also for the sheet of its peer, so a line joining two sheets
// is restored with either one. Other objects count only for their own.
bool BelongsToSheet(KbObject* object, int sheet_row) {
  if (object->sheet_row == sheet_row) return true;
  if (!IsInstanceOf(object, kLineClass)) return false;
  KbObject* peer = LinkedObject(object, Sym(names::kSymPeer));
  return peer && peer->sheet_row == sheet_row;
}

void RestoreSwitchingState(KbObject* object) {
  const char* state_slot = Str(names::kStrSwitchStateSlot);
  if (!HasSlot(object, state_slot, nullptr)) return;
  const char* variant = Sym(names::kSymVariant);
  // The initial-value facet wins and sets both state slots. Only without a usable one is the slot
  // named by the reference facet read, and that value goes to the first state slot alone.
  if (auto value = AsSymbol(FindFacetRecord(object, variant, Str(names::kStrInitialValueFacet)))) {
    kb::SetSlot(object, state_slot, *value);
    kb::SetSlot(object, Str(names::kStrSwitchStateTwinSlot), *value);
    return;
  }
  if (const char* referenced = ReferencedSlot(object, variant)) {
    if (auto value = AsSymbol(FindSlotValueFacet(object, referenced)))
      kb::SetSlot(object, state_slot, *value);
  }
}

void ClearCylinderRunData(KbObject* object) {
  circuit_slots::DeleteOwnSlotNamed(object, Str(names::kStrCylinderRunSlot1));
  circuit_slots::DeleteOwnSlotNamed(object, Str(names::kStrCylinderRunSlot2));
  const int row = kb::ReadSlot<int>(object, Str(names::kStrCylinderWindowSlot)).value_or(0);
  // A missing or non-integer window slot reads as 0, which stands for no sheet row, so nothing is
  // reset then.
  if (row > 0) Host().ResetSheetRunWord(row);
}

}  // namespace

void RestoreSlotInitialValue(KbObject* object, const char* slot_name) {
  if (!object || !slot_name || !HasSlot(object, slot_name, nullptr)) return;
  const int type = GetSlotValueType(object, slot_name);
  const bool symbol_slot = type == kKbSymbolValue;
  const bool float_slot = type == kKbFloat;
  const char* initial = Str(names::kStrInitialValueFacet);
  // Having the initial-value facet settles the matter for symbol and float slots: if its value
  // does not fit, the slot keeps what it has and the reference facet is not tried.
  if (HasFacetNamed(object, slot_name, initial) && (symbol_slot || float_slot)) {
    const KbFacet* facet = FindFacetRecord(object, slot_name, initial);
    // Only a fitting value is copied: the slot's readers trust its type.
    if (symbol_slot) {
      if (auto value = AsSymbol(facet)) kb::SetSlot(object, slot_name, *value);
    } else if (auto real = kb::Decode<double>(facet)) {
      SetSlotReal(object, slot_name, *real);
    }
    return;
  }
  const char* referenced = ReferencedSlot(object, slot_name);
  if (!referenced) return;
  const KbFacet* source = FindSlotValueFacet(object, referenced);
  if (symbol_slot) {
    if (auto value = AsSymbol(source)) kb::SetSlot(object, slot_name, *value);
  } else if (float_slot) {
    if (auto real = kb::Decode<double>(source)) SetSlotReal(object, slot_name, *real);
  }
}

void ResetSlotResultFacets(KbObject* object, const char* slot_name) {
  if (!object || !slot_name || !HasSlot(object, slot_name, nullptr)) return;
  const char* marker = Sym(names::kSymMarkerFacet);
  const bool marked = kb::ReadFacet<bool>(object, slot_name, marker).value_or(false);
  char companion[256];
  // The companion slot's name is built from the slot name, cut to 255 characters at most. If that
  // slot exists, or the marker is already true, the marker is not written again.
  std::snprintf(companion, sizeof companion, Str(names::kStrDerivedFlagFormat), slot_name);
  if (!marked && !HasSlot(object, companion, nullptr))
    kb::SetFacet(object, slot_name, marker, true);
  const char* result = Sym(names::kSymResultFacet);
  // Only a result that exists and is not zero is overwritten, so slots without a result facet do
  // not gain one here.
  if (auto value = kb::ReadFacet<double>(object, slot_name, result); value && *value != 0.0)
    SetFacetReal(object, slot_name, result, 0.0);
}

void ResetSlotFacets(int sheet_row) {
  {
    StatusText status(kStatusResetting);
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o || o->sheet_row != sheet_row) continue;
      ForEachStateSlot(o, &ResetSlotResultFacets);
      // The first result slot decides for both. HasSlot may also see an inherited slot, but only
      // the object's own slots are deleted.
      if (HasSlot(o, Str(names::kStrResultSlot1), nullptr)) {
        circuit_slots::DeleteOwnSlotNamed(o, Str(names::kStrResultSlot1));
        circuit_slots::DeleteOwnSlotNamed(o, Str(names::kStrResultSlot2));
      }
    }
    // The new flags are added to the existing ones, so the sheet's other flags survive.
    Host().SetSheetFlags(
        sheet_row, Host().GetSheetFlags(sheet_row) | kSheetFlagMoved | kSheetFlagManualAction);
  }
}

void RestoreInitialValues(int sheet_row) {
  StatusText status(kStatusResetting);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || !BelongsToSheet(o, sheet_row)) continue;
    // State slots come before the switching state, which may be read through a reference from a
    // slot that was restored just now.
    ForEachStateSlot(o, &RestoreSlotInitialValue);
    RestoreSwitchingState(o);
    if (IsCylinder(o)) ClearCylinderRunData(o);
  }
}
