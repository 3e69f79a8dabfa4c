/*
 * Edits a state diagram's properties: its slots are read into a record, a checked dialog changes
 * the record, and the values are written back to the slots. The undo step is recorded after the
 * dialog is confirmed and before the first slot is written. That order must stay, so that a
 * cancelled dialog records nothing and the diagram is still unchanged when it is recorded.
 */
#include "dialogs/state_diagram_branch.h"

#include <cmath>
#include <optional>

#include "dialogs/launchers.h"
#include "dialogs/layer_choices.h"
#include "dialogs/property_protocol.h"
#include "dialogs/slot_flag.h"
#include "dialogs/state_display_dialogs.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_slots::Str;
using circuit_slots::Sym;

// Must stay in falling order, as the search for the stored step depends on it.
constexpr double kSteps[4] = {1.0, 0.1, 0.01, 0.001};
constexpr double kLatestStart = 9999, kLatestEnd = 10000;
constexpr int kDiagramLayers = 8;

// The first value out of its range, in the order the user reads the messages.
std::optional<RangeFault> CheckTimes(const StateDiagramRecord& r) {
  // The upper bound leaves room for the shortest range: with an end of 20 the fault names 0 to 19.
  if (r.start < 0) return RangeFault{kDiagramStartMessage, 0, r.end - 1};
  if (r.start > kLatestStart) return RangeFault{kDiagramStartMessage, 0, kLatestStart};
  if (r.end > kLatestEnd) return RangeFault{kDiagramEndMessage, 0, kLatestEnd};
  // The range must span at least 1: start 5 with end 5.5 fails, and the fault names 6 as the
  // lowest end.
  if (r.start + 1 > r.end)
    return RangeFault{kDiagramEndMessage, std::trunc(r.start) + 1, kLatestEnd};
  return std::nullopt;
}

}  // namespace

int EditStateDiagram(KbObject* diagram) {
  const int row = diagram->sheet_row;
  StateDiagramRecord record;
  record.start = GetSlotReal(diagram, Str(names::kStrDiagramStartSlot));
  record.end = GetSlotReal(diagram, Str(names::kStrDiagramEndSlot));
  const double step = GetSlotReal(diagram, kDiagramStepSlot);
  for (int i = 0; i < 4; ++i) {
    // Takes the largest step not above the stored one: 0.05 selects 0.01. Below 0.001 none is
    // chosen.
    if (step < kSteps[i]) continue;
    record.step[i] = 1;
    break;
  }
  record.colour =
      static_cast<unsigned>(kb::ReadSlot<int>(diagram, Str(names::kStrColourSlot)).value_or(0));
  // Layers are stored from 1 and listed from 0; a diagram without the slot counts as layer 1.
  record.layer_index = kb::ReadSlot<int>(diagram, Sym(names::kSymLayer)).value_or(1) - 1;
  FillLayerChoices(row, record.layer_names, record.layer_index);
  record.fill = SlotFlag(diagram, Str(names::kStrFilledSlot));
  // The axis slot's stored meaning: the time axis follows the run ("adjust automatically").
  record.auto_adjust = SlotFlag(diagram, Str(names::kStrDiagramSkipSlot));
  record.log_changes_only = SlotFlag(diagram, kDiagramLogChangesSlot);
  const char* file = kb::SlotText(diagram, kDiagramLogFileSlot);
  record.protocol_path = file != nullptr ? file : "";

  if (!RunCheckedDialog<StateDiagramRecord>(record, RunStateDiagramDialog, CheckTimes, row))
    return 0;
  RecordUndoReplacedObject(row, nullptr, diagram);
  // An index outside the eight layers keeps the stored layer.
  if (record.layer_index >= 0 && record.layer_index < kDiagramLayers)
    kb::SetSlot(diagram, Sym(names::kSymLayer), record.layer_index + 1);
  kb::SetSlot(diagram, Str(names::kStrColourSlot), static_cast<int>(record.colour));
  // Written as a number, unlike the bool flags around it; SlotFlag reads both forms.
  kb::SetSlot(diagram, Str(names::kStrDiagramSkipSlot), record.auto_adjust != 0 ? 1 : 0);
  kb::SetSlot(diagram, kDiagramLogChangesSlot, record.log_changes_only != 0);
  kb::SetSlot(diagram, Str(names::kStrDiagramStartSlot), record.start);
  kb::SetSlot(diagram, Str(names::kStrDiagramEndSlot), record.end);
  // With no step chosen 0 is stored, which opens again with none chosen.
  double chosen = 0.0;
  for (int i = 0; i < 4; ++i)
    if (record.step[i] != 0) chosen = kSteps[i];
  kb::SetSlot(diagram, kDiagramStepSlot, chosen);
  kb::SetSlot(diagram, Str(names::kStrFilledSlot), record.fill != 0);
  // A SYMBOL, the text type the circuit file saves; none when cleared.
  if (!record.protocol_path.empty()) {
    kb::SetSlot(diagram, kDiagramLogFileSlot,
                kb::Symbol{MakeSymbol(record.protocol_path.c_str(), 1)});
  } else if (const int own = FindOwnSlot(diagram, kDiagramLogFileSlot); own >= 0) {
    DeleteSlot(diagram, own);
  }
  // Comes after the layer is written, since the diagram may now lie on a locked one.
  DeselectObjectsOnLockedLayers(row);
  return 1;
}
