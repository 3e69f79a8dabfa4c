/*
 * Holds a table that ties component classes to their parameter dialog, the slots it edits and the
 * limits of each value, and runs the edit. FindComponentFamily takes the first entry whose class
 * and drawing condition fit. EditComponentFamily reads the slots into a record, lets the dialog
 * change it under a range check, compares it with a copy made on opening, records an undo step and
 * only then writes. Entries with an edit routine of their own bypass that shared path. The table
 * is built once, on first use.
 */
#include "dialogs/component_families.h"

#include <algorithm>
#include <cmath>

#include "core/checked_format.h"
#include "dialogs/launchers.h"
#include "dialogs/slot_flag.h"
#include "dialogs/valve_families.h"
#include "dialogs/relay_families.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_slots::Str;

// The facet that says a value is still unset.
constexpr const char* kUnknownFacet = "UNKNOWN";

// The companion slot that says the user set a value.
std::string SetFlagSlot(const char* slot) {
  return FormatChecked(Str(names::kStrDerivedFlagFormat), {slot});
}

// These numbers go into the bounds as field_message, so that a range fault carries the field it
// concerns.
constexpr int kFieldDelay = 270;
constexpr int kFieldCounter = 271;
constexpr int kFieldSwitchingPressure = 276;
constexpr int kFieldOperatingPressure = 274;
// The flow control valve uses this message; the relief valve and the accumulator use kFieldFlow,
// although all three write the same slot.
constexpr int kFieldSetFlow = 277;
constexpr int kFieldSetPressure = 279;
constexpr int kFieldFlow = 280;
constexpr int kFieldDifferentialPressure = 364;
constexpr int kFieldChargingState = 281;
constexpr int kFieldOpeningDegree = 275;

// Slots that take a written value too: the accumulator starts its runs from its charging
// state and runs on a copy of it.
std::vector<int> CompanionSlots(int slot) {
  // A charging state shown as 60 is stored as 300, and the same 300 goes into both companions.
  if (slot == names::kStrChargingStateSlot)
    return {names::kStrChargingStateStartSlot, names::kStrChargingStateRunSlot};
  return {};
}

// The pressure switch whose class ends its range at 20 bar.
double SwitchingPressureUpper(KbObject* component) {
  // Serves both the dialog's own limit and the check on its values, so the two agree.
  return IsInstanceOf(component, Str(names::kStrLowPressureSwitchClass)) ? 20.0 : 350.0;
}

// In the order the chain tests them.
std::vector<ComponentFamily> MakeFamilies() {
  using Bounds = std::vector<std::pair<int, RangeFault>>;
  // The first match wins, so moving an entry can change the dialog of a component that fits more
  // than one. Entries without field names rely on the member order: classes, run, values,
  // designated, bounds, choice_flag_slot, choice_edit. A member inserted between these would shift
  // them.
  std::vector<ComponentFamily> f;
  // The routine in the last field takes over the whole edit: EditComponentFamily returns its
  // answer before it touches values or bounds, which is why bounds may be null here.
  f.push_back({{names::kStrSpringCheckValveClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunSpringCheckValveDialog(r, t);
               },
               {},
               false,
               nullptr,
               0,
               EditSpringCheckValve});
  // Relays with an ON/OFF state; the relay of the demo is the drawing kind's class.
  const auto relay = [](ParameterRecord& r, const std::string& t, KbObject*) {
    return RunRelayDialog(r, t);
  };
  // The range check calls `bounds` without testing it for null, so an entry on the shared path
  // needs a function even when there is nothing to limit.
  const auto no_bounds = [](KbObject*) { return Bounds{}; };
  // The ON/OFF state is not among `values`. EditComponentFamily leaves it to ReadFamilyState,
  // FamilyStateChanges and WriteFamilyState, to which it passes the entry.
  f.push_back({.classes = {names::kStrRelayKindClass, names::kStrLatchingRelayKindClass},
               .run = relay,
               .designated = true,
               .bounds = no_bounds,
               .state_slot = kRelayStateSlot,
               .state_texts = {kRelayStateOn, kRelayStateOff}});
  f.push_back({.classes = {names::kStrAuxRelayClass, names::kStrLatchingAuxRelayClass},
               .run = relay,
               .designated = true,
               .bounds = no_bounds,
               .state_slot = kRelayStateSlot,
               .state_texts = {kRelayStateOn, kRelayStateOff}});
  // Delay relays switch ON and OFF like the relays above, after their delay.
  f.push_back({.classes = {names::kStrDelayRelayClass, names::kStrDelayRelayClass2,
                           names::kStrLatchingOnDelayRelayKindClass,
                           names::kStrLatchingOffDelayRelayKindClass},
               .run = [](ParameterRecord& r, const std::string& t,
                         KbObject*) { return RunDelayRelayDialog(r, t); },
               .values = {{0, names::kStrDelayTimeSlot, 10, false}},
               .designated = true,
               .bounds =
                   [](KbObject*) {
                     // Limits apply to the value as shown. The slot holds ten times that, so a
                     // delay of 2.5 is stored as 25 and this range corresponds to 0 to 1000 in the
                     // slot.
                     return Bounds{{0, {kFieldDelay, 0, 100}}};
                   },
               .state_slot = kRelayStateSlot,
               .state_texts = {kRelayStateOn, kRelayStateOff}});
  // A new counter value starts the count again.
  f.push_back({.classes = {names::kStrCountingRelayKindClass},
               .run = [](ParameterRecord& r, const std::string& t,
                         KbObject*) { return RunCounterRelayDialog(r, t); },
               .values = {{0, names::kStrCounterValueSlot, 1, true}},
               .designated = true,
               .bounds =
                   [](KbObject*) {
                     // The value is marked whole, but only writing cuts it: 12.7 lies within these
                     // limits and is stored as 12.
                     return Bounds{{0, {kFieldCounter, 0, 9999}}};
                   },
               .state_slot = kRelayStateSlot,
               .state_texts = {kRelayStateOn, kRelayStateOff},
               .state_restored_slot = names::kStrValueSlot});
  // The throttles: their opening degree, and whether it is shown beside them.
  const auto throttle = [](std::vector<int> classes) {
    // Called twice because its two groups of classes stand at different places in the test order.
    return ComponentFamily{std::move(classes),
                           RunThrottleFamilyDialog,
                           {{0, names::kStrOpeningDegreeSlot, 1, false}},
                           false,
                           [](KbObject*) {
                             return Bounds{{0, {kFieldOpeningDegree, 0, 100}}};
                           },
                           names::kStrOpeningDisplaySlot};
  };
  f.push_back(throttle({names::kStrThrottleValveClass, names::kStrThrottleValveClass2}));
  // The pressure switch class is the drawing kind's class of the same name.
  f.push_back({{names::kStrPressureSwitchKindClass},
               [](ParameterRecord& r, const std::string& t, KbObject* c) {
                 return RunPressureSwitchDialog(r, t, 0.001, SwitchingPressureUpper(c));
               },
               {{0, names::kStrSwitchingPressureSlot, 1, false}},
               true,
               [](KbObject* c) {
                 // The lower limit keeps zero out. The upper one depends on the component, so the
                 // bounds are a function of it and not a fixed list.
                 return Bounds{{0, {kFieldSwitchingPressure, 0.001, SwitchingPressureUpper(c)}}};
               }});
  f.push_back({{names::kStrDifferentialSwitchClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 // The dialog gets its limits here, and the check below repeats them as its own
                 // numbers; change both together.
                 return RunDifferentialPressureSwitchDialog(r, t, 0.001, 20);
               },
               {{0, names::kStrDifferentialPressureSlot, 1, false}},
               true,
               [](KbObject*) {
                 return Bounds{{0, {kFieldDifferentialPressure, 0.001, 20}}};
               }});
  // Contacts named by their relay: the label alone.
  f.push_back({.classes = {names::kStrTaggedSwitchClass1, names::kStrTaggedSwitchClass2,
                           names::kStrTaggedSwitchClass5, names::kStrTaggedSwitchClass3,
                           names::kStrTaggedSwitchClass4, names::kStrTaggedSwitchClass6},
               .run = relay,
               .designated = true,
               .bounds = no_bounds});
  // Switches with a switch type (the demo's make contact among them); a pressure or rotary
  // switch drawn from its own list is one too, else a contact with a state.
  const auto limit_switch = [](ParameterRecord& r, const std::string& t, KbObject* c) {
    return RunLimitSwitchDialog(r, t, FixedSwitchVariant(c));
  };
  f.push_back({.classes = {names::kStrSwitchSoundClass1, names::kStrSwitchSoundClass2,
                           names::kStrSwitchSoundClass3, names::kStrMakeContactKindClass},
               .run = limit_switch,
               .designated = true,
               .bounds = no_bounds,
               .state_switch_type = true});
  // These two classes appear twice with opposite drawing conditions. FindComponentFamily tests the
  // condition along with the class, so a component that fails it here goes on to the next entry.
  f.push_back({.classes = {names::kStrSwitchSoundClass4, names::kStrSwitchSoundClass5},
               .run = limit_switch,
               .designated = true,
               .bounds = no_bounds,
               .state_switch_type = true,
               .state_drawing_list = 1});
  // The same classes under the other condition: they are edited through an open/closed state slot
  // and have no switch type.
  f.push_back({.classes = {names::kStrSwitchSoundClass4, names::kStrSwitchSoundClass5},
               .run = relay,
               .designated = true,
               .bounds = no_bounds,
               .state_slot = Str(names::kStrContactStateSlot),
               .state_texts = {kContactStateOpen, kContactStateClosed},
               .state_drawing_list = -1});
  f.push_back({.classes = {names::kStrContactClass, names::kStrContactClass2},
               .run = relay,
               .designated = true,
               .bounds = no_bounds,
               .state_slot = Str(names::kStrContactStateSlot),
               .state_texts = {kContactStateOpen, kContactStateClosed}});
  f.push_back({{names::kStrRollerLeverValveClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunValveVariantDialog(r, t, 2);
               },
               {},
               false,
               nullptr,
               0,
               EditRollerLeverValve});
  // The braced list lives until the loop ends, and each pass copies its classes into the new
  // entry, so no reference is left behind.
  for (const std::vector<int>& classes :
       {std::vector<int>{names::kStrHandValveClass, names::kStrHandValveClass2},
        std::vector<int>{names::kStrImpulseValveClass}})
    f.push_back({classes,
                 [](ParameterRecord& r, const std::string& t, KbObject*) {
                   return RunValveVariantDialog(r, t, 1);
                 },
                 {},
                 false,
                 nullptr,
                 0,
                 EditHandSide});
  f.push_back({{names::kStrFlowControlValveClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunFlowControlValveDialog(r, t);
               },
               {{0, names::kStrSetFlowSlot, 1, false}},
               false,
               [](KbObject*) {
                 return Bounds{{0, {kFieldSetFlow, 0.01, 16}}};
               }});
  // Edits the same slot within the same limits as the counting relay, but with neither a label nor
  // a state.
  f.push_back(
      {{names::kStrForwardCounterClass},
       [](ParameterRecord& r, const std::string& t, KbObject*) { return RunCounterDialog(r, t); },
       {{0, names::kStrCounterValueSlot, 1, true}},
       false,
       [](KbObject*) {
         return Bounds{{0, {kFieldCounter, 0, 9999}}};
       }});
  f.push_back(throttle({names::kStrThrottleCheckValveClass, names::kStrThrottleCheckValveClass2,
                        names::kStrOrificeClass, names::kStrOrificeClass2}));
  f.push_back({{names::kStrReliefValveClass, names::kStrReliefValveClass2},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunReliefValveDialog(r, t);
               },
               {{0, names::kStrSetPressureSlot, 1, false}, {1, names::kStrSetFlowSlot, 1, false}},
               false,
               [](KbObject*) {
                 // The leading number of each bound is an index into the record's values and must
                 // match the one in the values list: 0 is the pressure, 1 the flow. Bounds are
                 // checked in this order and the first fault ends the check.
                 return Bounds{{0, {kFieldSetPressure, 0, 350}}, {1, {kFieldFlow, 0, 16}}};
               }});
  // The accumulator's charging state is stored as five times the bar its dialog shows.
  f.push_back({{names::kStrAccumulatorClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 // These are the limit pairs of the check below in another order, with the
                 // charging state's 1 to 350 in second place; keep the two in step.
                 return RunAccumulatorDialog(r, t, 0, 350, 1, 350, 0, 16);
               },
               {{0, names::kStrSetPressureSlot, 1, false},
                {1, names::kStrSetFlowSlot, 1, false},
                {2, names::kStrChargingStateSlot, 5, false}},
               false,
               [](KbObject*) {
                 // Limits are in shown units, so a charging state from 1 to 350 is stored as 5 to
                 // 1750.
                 return Bounds{{0, {kFieldSetPressure, 0, 350}},
                               {1, {kFieldFlow, 0, 16}},
                               {2, {kFieldChargingState, 1, 350}}};
               }});
  f.push_back({{names::kStrReducingValveClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunReducingValveDialog(r, t, 0, 350);
               },
               {{0, names::kStrSetPressureSlot, 1, false}},
               false,
               [](KbObject*) {
                 // The high reducing valve gets this limit through a copy of the entry, while the
                 // low one further down has an entry of its own that ends at 20.
                 return Bounds{{0, {kFieldSetPressure, 0, 350}}};
               }});
  for (const std::vector<int>& classes :
       {std::vector<int>{names::kStrCompressorClass, names::kStrCompressorClass2,
                         names::kStrPumpClass},
        std::vector<int>{names::kStrCompressorUnitClass}})
    f.push_back({classes,
                 [](ParameterRecord& r, const std::string& t, KbObject*) {
                   return RunCompressorDialog(r, t);
                 },
                 {{0, names::kStrOperatingPressureSlot, 1, false}},
                 false,
                 [](KbObject*) {
                   return Bounds{{0, {kFieldOperatingPressure, 0, 20}}};
                 }});
  f.push_back({{names::kStrLowReducingValveClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunReducingValveDialog(r, t, 0, 20);
               },
               {{0, names::kStrSetPressureSlot, 1, false}},
               false,
               [](KbObject*) {
                 return Bounds{{0, {kFieldSetPressure, 0, 20}}};
               }});
  f.push_back({{names::kStrVacuumHeadClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunVacuumSwitchDialog(r, t);
               },
               {{0, names::kStrSetPressureSlot, 1, false}},
               false,
               [](KbObject*) {
                 // Both limits are negative, with the lower one further from zero: -0.4 is
                 // accepted, -0.7 and 0 are not.
                 return Bounds{{0, {kFieldSetPressure, -0.6, -0.25}}};
               }});
  // The second reducing valve up to 350 bar is the first one under another class.
  ComponentFamily high_reducing = *std::find_if(f.begin(), f.end(), [](const ComponentFamily& r) {
    // front() is called on the entries up to the match, so none of them may have an empty class
    // list.
    return r.classes.front() == names::kStrReducingValveClass;
  });
  // Only the copy changes its class. The search above needs the first reducing valve's entry to be
  // in the table already; moved below this point, it would leave nothing to copy.
  high_reducing.classes = {names::kStrHighReducingValveClass};
  f.push_back(std::move(high_reducing));
  f.push_back({{names::kStrSwivelCylinderClass},
               [](ParameterRecord& r, const std::string& t, KbObject*) {
                 return RunRotaryCylinderDialog(r, t);
               },
               {},
               false,
               nullptr,
               0,
               EditSwivelCylinder});
  // The chain's end: these classes open no parameter dialog.
  f.push_back({{names::kStrNoDialogClass, names::kStrNoDialogClass2}, nullptr, {}, false, nullptr});
  return f;
}

std::string NormalizedLabel(const std::string& typed) {
  std::string label = typed;
  // Works in the copy's own buffer, which offers room only for a result no longer than what was
  // typed.
  NormalizeName(label.data());
  // Cuts the string at its first null character, so its size is right when the call above has
  // shortened the text in place.
  label.resize(std::char_traits<char>::length(label.c_str()));
  return label;
}

// Blanks the label in two copies and compares the rest, so a new designation alone does not count
// as a changed value, while a changed flag_a does.
bool ValuesDiffer(const ParameterRecord& a, const ParameterRecord& b) {
  ParameterRecord a_values = a, b_values = b;
  a_values.label.clear();
  b_values.label.clear();
  return !(a_values == b_values);
}

}  // namespace

const std::vector<ComponentFamily>& ComponentFamilies() {
  // Constant and never rebuilt, so the entry pointers handed out by FindComponentFamily stay
  // valid.
  static const std::vector<ComponentFamily> families = MakeFamilies();
  return families;
}

const ComponentFamily* FindComponentFamily(KbObject* component) {
  if (component == nullptr) return nullptr;
  // The order of entries decides, not how closely a class fits: an earlier entry wins even when a
  // later one names the component's class more exactly.
  for (const ComponentFamily& family : ComponentFamilies())
    for (int entry : family.classes)
      if (IsInstanceOf(component, Str(entry)) && MatchesDrawingCondition(family, component))
        return &family;
  return nullptr;
}

// Answers 1 once changes were written, and 0 when the entry has no dialog, the dialog is cancelled
// or nothing changed; an entry's own routine gives its own answer. `component` must not be null on
// the shared path, since its sheet row is read at once.
int EditComponentFamily(const ComponentFamily& family, KbObject* component,
                        const std::string& title) {
  if (family.choice_edit != nullptr) return family.choice_edit(family, component, title);
  // Classes listed without a dialog end here: they are found in the table, yet nothing is opened
  // or written.
  if (family.run == nullptr) return 0;
  const int row = component->sheet_row;
  const char* label_slot = Str(names::kStrDesignationSlot);
  const char* old_text = family.designated ? kb::SlotText(component, label_slot) : nullptr;
  // Stays empty for a family without designation. The label is later set from it again in that
  // case, so it never counts as changed.
  const std::string old_label = old_text != nullptr ? old_text : "";

  // Values are held as the dialog shows them: a slot with factor 5 that stores 300 is read as 60.
  // Writing multiplies by the same factor.
  ParameterRecord record;
  for (const FamilyValue& v : family.values)
    record.values[v.value] = GetSlotReal(component, Str(v.slot)) / v.stored_per_shown;
  record.label = old_label;
  if (family.choice_flag_slot != 0)
    record.flag_a = SlotFlag(component, Str(family.choice_flag_slot)) ? 1 : 0;
  ReadFamilyState(family, component, record);
  // Copied only after values, label, flag and state have been read. Anything read into the record
  // later would look like an edit by the user.
  const ParameterRecord opened = record;

  const RecordCheck check = [&](const ParameterRecord& r) -> std::optional<RangeFault> {
    for (const auto& [value, bound] : family.bounds(component))
      if (auto fault = CheckRange(r.values[value], bound.field_message, bound.lower, bound.upper)) {
        // CheckRange is given only the number and its limits, so the index is added here to tell
        // which of the record's values is at fault.
        fault->value_index = value;
        return fault;
      }
    return std::nullopt;
  };
  const RecordDialog dialog = [&](ParameterRecord& r) { return family.run(r, title, component); };
  // Until this point only the record has been filled, so a cancelled dialog needs nothing put back
  // on the component.
  if (!RunPropertyDialog(record, dialog, check, row)) return 0;

  // Normalised before the comparison, so typing that comes down to the old label is no change.
  const std::string label = family.designated ? NormalizedLabel(record.label) : old_label;
  const bool label_changed = label != old_label;
  const bool values_changed = ValuesDiffer(record, opened);
  // States and switch types are no texts either.
  const bool texts_only = !values_changed && !FamilyStateChanges(family, component, record, opened);
  // Leaving before the undo step matters: confirming the dialog without a change must not add a
  // step that undoes nothing.
  if (!label_changed && texts_only) return 0;

  // A running circuit looks its components up by designation: a new one ends the run.
  const SheetRow* sheet = GetSheetRow(row);
  // Two tests on the label: it must differ in its characters and also as a name under
  // CompareNames. A new spelling that CompareNames treats as equal is stored, but the run goes on.
  if (label_changed && sheet != nullptr && sheet->run_state != 0 &&
      CompareNames(old_label.c_str(), label.c_str()) != 0)
    GetSheetTable().windows->StopSimulation(row);
  // The texts' undo step holds the designation only: any other change takes the whole object.
  if (texts_only)
    RecordUndoObjectTexts(row, nullptr, component);
  else
    RecordUndoReplacedObject(row, nullptr, component);

  // A value the user set is no longer unknown, and its set flag is on.
  if (record.values != opened.values) {
    // The test above covers the values together, so one change writes every value of the family,
    // each with its set flag on and its unknown facet off.
    for (const FamilyValue& v : family.values) {
      // Reverses the division made on opening. A whole value is cut towards zero after the
      // multiplication, and companions receive the same number as the main slot.
      const double stored = record.values[v.value] * v.stored_per_shown;
      const char* slot = Str(v.slot);
      kb::SetSlot(component, slot, v.whole ? std::trunc(stored) : stored);
      for (int companion : CompanionSlots(v.slot))
        kb::SetSlot(component, Str(companion), v.whole ? std::trunc(stored) : stored);
      // The temporary slot name lives until the end of this statement, which covers the call that
      // uses its characters.
      kb::SetSlot(component, SetFlagSlot(slot).c_str(), true);
      kb::SetFacet(component, slot, kUnknownFacet, false);
    }
  }
  // A flag shown beside the values is written when it changed, even with the values kept.
  if (family.choice_flag_slot != 0 && record.flag_a != opened.flag_a)
    kb::SetSlot(component, Str(family.choice_flag_slot), record.flag_a != 0);
  if (label_changed) {
    if (label.empty()) {
      // An emptied label removes the component's own slot instead of storing an empty name. A
      // negative index means it has no such slot, and then there is nothing to delete.
      const int own = FindOwnSlot(component, label_slot);
      if (own >= 0) DeleteSlot(component, own);
    } else {
      kb::SetSlot(component, label_slot, kb::Symbol{MakeSymbol(label.c_str(), 1)});
    }
  }
  // Reached after any kind of change, a new label alone included. It gets both records, so it can
  // tell whether the state itself changed.
  WriteFamilyState(family, component, record, opened);
  return 1;
}
