#include "dialogs/port_branches.h"

#include <algorithm>
#include <vector>

#include "dialogs/launchers.h"
#include "dialogs/parameter_record.h"
#include "dialogs/picture_lists.h"
#include "dialogs/slot_flag.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_view_words.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

const char* ShowPressureSlot() { return Str(names::kStrPortShowPressureSlot); }
const char* ShowFlowSlot() { return Str(names::kStrPortShowFlowSlot); }
const char* ShowVoltageSlot() { return Str(names::kStrPortShowSecondElectricSlot); }
const char* ShowCurrentSlot() { return Str(names::kStrPortShowFirstElectricSlot); }

// A port asked to show a quantity makes the sheet show it at flagged ports, unless the sheet
// already shows it at every port.
void ShowAtFlaggedPorts(int& mask, const DisplayQuantity& quantity) {
  if ((mask & quantity.second_bit) == 0)
    mask = (mask & ~(quantity.first_bit | quantity.second_bit)) | quantity.first_bit;
}

constexpr int kClosedTermination = 1;
constexpr int kPictures = 4, kValvePictures = 5;

bool HasWire(KbObject* port) { return LinkedObject(port, Sym(names::kSymWire)) != nullptr; }

std::string Text(KbObject* port, const char* slot) {
  const char* t = kb::SlotText(port, slot);
  return t != nullptr ? t : "";
}

// A wired port's termination is its wire's business: only an unwired one is recorded for it.
std::vector<std::string> UndoSlots() {
  return {kPortDescriptionSlot, kPortClosedSlot, kb_slot::kExType,  kb_slot::kResetValue,
          ShowPressureSlot(),   ShowFlowSlot(),  ShowVoltageSlot(), ShowCurrentSlot()};
}

// The termination the port's "ex_type" names in the program's list; a port whose type is not
// listed counts as closed when its reset value is 0, else as the first.
int TerminationOf(KbObject* port) {
  const std::string type = Text(port, kb_slot::kExType);
  const std::vector<std::string>& names = PictureListNames(PictureListKind::kTerminations);
  const auto it = std::find(names.begin(), names.end(), type);
  if (!type.empty() && it != names.end()) return static_cast<int>(it - names.begin());
  return SlotFlag(port, kPortClosedSlot) ? kClosedTermination : 0;
}

SheetViewOptions* ViewOptionsOf(KbObject* port) {
  SheetRow* row = GetSheetRow(port->sheet_row);
  return row != nullptr ? &row->view_options : nullptr;
}

// What every OK writes: closed, the reset value, open to the air or not.
void WriteClosedAndReset(KbObject* port, bool closed, bool open) {
  kb::SetSlot(port, kPortClosedSlot, closed);
  kb::SetSlot(port, kb_slot::kResetValue, open ? GetSlotReal(port, kPortOpenResistanceSlot) : 0.0);
}

}  // namespace

bool EditPneumaticPort(KbObject* port, const std::string& title) {
  ParameterRecord record;
  record.designation = Text(port, kPortDescriptionSlot);
  record.show_pressure = SlotFlag(port, ShowPressureSlot());
  record.show_flow = SlotFlag(port, ShowFlowSlot());
  const bool closed = SlotFlag(port, kPortClosedSlot);
  const bool open = GetSlotReal(port, kb_slot::kResetValue) != 0.0;
  record.termination_index = TerminationOf(port);
  const int termination = record.termination_index;
  const bool wired = HasWire(port);
  KbObject* owner = LinkedObject(port, Sym(names::kSymOwner));
  const bool valve = owner != nullptr && IsInstanceOf(owner, Str(names::kStrCombiValveClass));
  if (RunPneumaticConnectionDialog(record, title, wired ? 0 : 1,
                                   valve ? kValvePictures : kPictures) != 1)
    return false;

  if (SheetViewOptions* options = ViewOptionsOf(port)) {
    int& mask = (*options)[kViewValues];
    if (record.show_pressure) ShowAtFlaggedPorts(mask, kDisplayPressure);
    if (record.show_flow) ShowAtFlaggedPorts(mask, kDisplayFlow);
  }
  if (record.designation != Text(port, kPortDescriptionSlot) ||
      (!wired &&
       (closed != SlotFlag(port, kPortClosedSlot) || record.termination_index != termination)))
    RecordUndoConnectionAttributes(port->sheet_row, nullptr, port, UndoSlots());
  kb::SetSlot(port, ShowPressureSlot(), record.show_pressure != 0);
  kb::SetSlot(port, ShowFlowSlot(), record.show_flow != 0);
  WriteClosedAndReset(port, record.termination_index == kClosedTermination, open);
  const std::vector<std::string>& names = PictureListNames(PictureListKind::kTerminations);
  // A termination the list does not name keeps the port's own type.
  if (record.termination_index >= 0 && record.termination_index < static_cast<int>(names.size()) &&
      !names[record.termination_index].empty())
    kb::SetSlot(port, kb_slot::kExType,
                kb::Symbol{MakeSymbol(names[record.termination_index].c_str(), 1)});
  // A SYMBOL, the text type the circuit file saves; none when cleared.
  if (!record.designation.empty()) {
    kb::SetSlot(port, kPortDescriptionSlot, kb::Symbol{MakeSymbol(record.designation.c_str(), 1)});
  } else if (const int own = FindOwnSlot(port, kPortDescriptionSlot); own >= 0) {
    DeleteSlot(port, own);
  }
  return true;
}

bool EditElectricOrHydraulicPort(KbObject* port, const std::string& title) {
  const bool electric = IsInstanceOf(port, Sym(names::kSymElectricPoint));
  // The dialog's first box shows the voltage (pressure), its second the current (flow).
  const char* first = electric ? ShowVoltageSlot() : ShowPressureSlot();
  const char* second = electric ? ShowCurrentSlot() : ShowFlowSlot();
  ParameterRecord record;
  record.flag_a = SlotFlag(port, first);
  record.flag_b = SlotFlag(port, second);
  const bool closed = SlotFlag(port, kPortClosedSlot);
  const bool open = GetSlotReal(port, kb_slot::kResetValue) != 0.0;
  const bool wired = HasWire(port);
  constexpr int kElectricDialog = 1, kNoDialog = 2;
  if (RunElectricalConnectionDialog(record, title, wired ? 1 : 0,
                                    electric ? kElectricDialog : kNoDialog) != 1)
    return false;

  if (SheetViewOptions* options = ViewOptionsOf(port)) {
    int& mask = (*options)[kViewValues];
    if (record.flag_a) ShowAtFlaggedPorts(mask, electric ? kDisplayVoltage : kDisplayPressure);
    if (record.flag_b) ShowAtFlaggedPorts(mask, electric ? kDisplayCurrent : kDisplayFlow);
  }
  // The dialog edits neither; a port written back as it was records nothing.
  if (!wired && (closed != SlotFlag(port, kPortClosedSlot) ||
                 open != (GetSlotReal(port, kb_slot::kResetValue) != 0.0)))
    RecordUndoConnectionAttributes(port->sheet_row, nullptr, port, UndoSlots());
  kb::SetSlot(port, first, record.flag_a != 0);
  kb::SetSlot(port, second, record.flag_b != 0);
  WriteClosedAndReset(port, closed, open);
  return true;
}
