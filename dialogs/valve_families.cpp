#include "dialogs/valve_families.h"

#include <cmath>
#include <cstring>

#include "core/checked_format.h"
#include "dialogs/component_families.h"
#include "dialogs/launchers.h"
#include "dialogs/property_protocol.h"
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

constexpr const char* kUnsetFacet = "UNKNOWN";
// The check valve's two opening pressures, in bar; below the second reads as the first.
constexpr double kLowOpeningPressure = 1.0;
constexpr double kHighOpeningPressure = 5.0;

// A slot holding one of two texts: the first shown as the first radio button, any other
// value as the second.
struct TwoTextSlot {
  int slot;
  int first;
  int second;
};
constexpr TwoTextSlot kRollerPosition{names::kStrRollerPositionSlot, names::kStrRollerOnExtendText,
                                      names::kStrRollerOnRetractText};
constexpr TwoTextSlot kHandSide{names::kStrHandSideSlot, names::kStrHandSideLeftText,
                                names::kStrHandSideRightText};

void ReadChoice(KbObject* component, const TwoTextSlot& choice, ParameterRecord& record) {
  const char* value = kb::SlotText(component, Str(choice.slot));
  const bool first = value != nullptr && std::strcmp(value, Str(choice.first)) == 0;
  record.radio[0] = first ? 1 : 0;
  record.radio[1] = first ? 0 : 1;
}

const char* ChosenText(const ParameterRecord& record, const TwoTextSlot& choice) {
  return Str(record.radio[0] != 0 ? choice.first : choice.second);
}

// Runs the family's dialog under the protocol (no ranges to check): true when OK changed the
// record.
bool Confirmed(const ComponentFamily& family, KbObject* component, const std::string& title,
               ParameterRecord& record) {
  const RecordDialog dialog = [&](ParameterRecord& r) { return family.run(r, title, component); };
  return RunPropertyDialog(record, dialog, nullptr, component->sheet_row);
}

bool SheetRuns(int row) {
  const SheetRow* sheet = GetSheetRow(row);
  return sheet != nullptr && sheet->run_state != 0;
}

// A running circuit was built from the old values: it ends.
void StopRun(int row) {
  if (SheetRuns(row)) GetSheetTable().windows->StopSimulation(row);
}

void WriteSymbol(KbObject* component, const char* slot, const char* text) {
  kb::SetSlot(component, slot, kb::Symbol{MakeSymbol(text, 1)});
}

// A label as typed, normalised; empty takes the class's own back.
void WriteLabel(KbObject* component, const char* slot, const std::string& typed) {
  std::string label = typed;
  NormalizeName(label.data());
  label.resize(std::char_traits<char>::length(label.c_str()));
  if (label.empty()) {
    const int own = FindOwnSlot(component, slot);
    if (own >= 0) DeleteSlot(component, own);
  } else {
    WriteSymbol(component, slot, label.c_str());
  }
}

std::string SlotTextOr(KbObject* component, const char* slot) {
  const char* text = kb::SlotText(component, slot);
  return text != nullptr ? text : "";
}

}  // namespace

int EditSpringCheckValve(const ComponentFamily& family, KbObject* valve, const std::string& title) {
  const char* slot = Str(names::kStrOpeningPressureSlot);
  ParameterRecord record;
  const bool low = GetSlotReal(valve, slot) < kHighOpeningPressure;
  record.radio[0] = low ? 1 : 0;
  record.radio[1] = low ? 0 : 1;
  if (!Confirmed(family, valve, title, record)) return 0;
  RecordUndoReplacedObject(valve->sheet_row, nullptr, valve);
  kb::SetSlot(valve, slot, record.radio[0] != 0 ? kLowOpeningPressure : kHighOpeningPressure);
  kb::SetSlot(valve, FormatChecked(Str(names::kStrDerivedFlagFormat), {slot}).c_str(), true);
  kb::SetFacet(valve, slot, kUnsetFacet, false);
  return 1;
}

int EditRollerLeverValve(const ComponentFamily& family, KbObject* valve, const std::string& title) {
  ParameterRecord record;
  ReadChoice(valve, kRollerPosition, record);
  if (!Confirmed(family, valve, title, record)) return 0;
  const int row = valve->sheet_row;
  RecordUndoReplacedObject(row, nullptr, valve);
  WriteSymbol(valve, Str(kRollerPosition.slot), ChosenText(record, kRollerPosition));
  StopRun(row);
  return 1;
}

int EditHandSide(const ComponentFamily& family, KbObject* valve, const std::string& title) {
  ParameterRecord record;
  ReadChoice(valve, kHandSide, record);
  if (!Confirmed(family, valve, title, record)) return 0;
  const int row = valve->sheet_row;
  const char* slot = Str(kHandSide.slot);
  // The one slot is all that changes: its undo step holds that slot alone.
  RecordUndoParameterValue(row, nullptr, valve, slot);
  const char* side = ChosenText(record, kHandSide);
  WriteSymbol(valve, slot, side);
  if (SheetRuns(row)) WriteSymbol(valve, Str(names::kStrHandSideLiveSlot), side);
  StopRun(row);
  return 1;
}

int EditSwivelCylinder(const ComponentFamily& family, KbObject* cylinder,
                       const std::string& title) {
  const char* first_label = Str(names::kStrLabelSlot1);
  const char* second_label = Str(names::kStrLabelSlot2);
  const char* orientation = Str(names::kStrSwivelOrientationSlot);
  ParameterRecord record;
  record.label = SlotTextOr(cylinder, first_label);
  record.more_labels[0] = SlotTextOr(cylinder, second_label);
  const bool left = GetSlotReal(cylinder, orientation) == 0;
  record.radio[0] = left ? 1 : 0;
  record.radio[1] = left ? 0 : 1;
  if (!Confirmed(family, cylinder, title, record)) return 0;
  const int row = cylinder->sheet_row;
  RecordUndoReplacedObject(row, nullptr, cylinder);
  WriteLabel(cylinder, first_label, record.label);
  WriteLabel(cylinder, second_label, record.more_labels[0]);
  const double turned = record.radio[0] != 0 ? 0.0 : 1.0;
  kb::SetSlot(cylinder, orientation, turned);
  // The cylinder is drawn from its position: it shows the new way at once.
  kb::SetSlot(cylinder, Str(names::kStrPistonPositionSlot), turned);
  StopRun(row);
  return 1;
}

int RunThrottleFamilyDialog(ParameterRecord& record, const std::string& title, KbObject*) {
  // The slider starts where the number stands (one that is no number: at its lower end); the
  // record compared afterwards keeps its own.
  ParameterRecord shown = record;
  const double opening = record.values[0];
  shown.slider_position = opening >= record.slider_maximum  ? record.slider_maximum
                          : opening > record.slider_minimum ? static_cast<int>(std::trunc(opening))
                                                            : record.slider_minimum;
  if (RunThrottleDialog(shown, title) != 1) return 0;
  shown.slider_position = record.slider_position;
  record = shown;
  return 1;
}
