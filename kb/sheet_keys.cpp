/*
 * Turns one key press into an action on the active sheet by walking a constant table from top to
 * bottom. A row runs when its key, its modifier rule and its sheet rule all match, and the walk
 * stops after a row that both acted and is marked as ending it. The row's single integer is read
 * according to its action: a command number, a display flag or an arrow direction. Most effects go
 * through the circuit host, while Escape and the arrow keys also call the selection and link
 * functions directly.
 */
#include "kb/sheet_keys.h"

#include <array>

#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/delete_objects.h"
#include "kb/edit_selection.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "commands/command_ids.h"

using circuit_slots::Str;

namespace {

using A = KeyAction;
using M = KeyModifiers;
using S = KeySheets;

// Letters must stand here as capitals, because the pressed key is upper-cased before it is
// compared. Rows that share a key are kept apart by their modifier rules: 'V' with Ctrl alone
// pastes, with any other modifier state it passes display flag 0x400.
constexpr std::array kTable = {
    SheetKeyRow{kKeyEscape, M::kAny, S::kAny, A::kEscape, 0, true},
    SheetKeyRow{kKeyCtrlC, M::kAny, S::kAny, A::kPostMenuCommand, names::kCmdCopy, false},
    SheetKeyRow{kKeyCtrlV, M::kAny, S::kAny, A::kPostMenuCommand, names::kCmdPaste, false},
    SheetKeyRow{kKeyCtrlX, M::kAny, S::kAny, A::kPostMenuCommand, names::kCmdCut, true},
    SheetKeyRow{kKeyRepaint, M::kAny, S::kAny, A::kRepaint, 0, true},
    SheetKeyRow{'P', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlag, 0x4, true},
    SheetKeyRow{'Q', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlag, 0x10, true},
    SheetKeyRow{'I', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlag, 0x40, true},
    SheetKeyRow{'U', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlag, 0x100, true},
    SheetKeyRow{'V', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlag, 0x400, true},
    SheetKeyRow{'O', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlag, 0x4000, true},
    SheetKeyRow{'E', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlag, 0x8000, true},
    SheetKeyRow{'F', M::kNotCtrlAlone, S::kAny, A::kToggleDisplayFlagWithObject, 0x1000, true},
    SheetKeyRow{'G', M::kAny, S::kCircuitEdit, A::kToggleGrid, 0, true},
    SheetKeyRow{kKeyPlus, M::kAny, S::kStep, A::kExecuteCommand, names::kCmdStepOn, false},
    SheetKeyRow{kKeySpace, M::kAny, S::kStep, A::kExecuteCommand, names::kCmdStepOn, false},
    SheetKeyRow{kKeyMinus, M::kAny, S::kStep, A::kExecuteCommand, names::kCmdResetRun, false},
    SheetKeyRow{kKeyUp, M::kAny, S::kCircuit, A::kMoveSelection, 0, false},
    SheetKeyRow{kKeyDown, M::kAny, S::kCircuit, A::kMoveSelection, 1, false},
    SheetKeyRow{kKeyLeft, M::kAny, S::kCircuit, A::kMoveSelection, 2, false},
    SheetKeyRow{kKeyRight, M::kAny, S::kCircuit, A::kMoveSelection, 3, false},
    SheetKeyRow{'C', M::kCtrlAlone, S::kClipboard, A::kExecuteCommand, names::kCmdCopy, false},
    SheetKeyRow{kKeyInsert, M::kCtrlAlone, S::kClipboard, A::kExecuteCommand, names::kCmdCopy,
                false},
    SheetKeyRow{'X', M::kCtrlAlone, S::kClipboard, A::kExecuteCommand, names::kCmdCut, false},
    SheetKeyRow{kKeyDelete, M::kShiftAlone, S::kClipboard, A::kExecuteCommand, names::kCmdCut,
                false},
    SheetKeyRow{'V', M::kCtrlAlone, S::kClipboard, A::kExecuteCommand, names::kCmdPaste, false},
    SheetKeyRow{kKeyInsert, M::kShiftAlone, S::kClipboard, A::kExecuteCommand, names::kCmdPaste,
                false},
    // F1 and the Help key: the help page of what is selected.
    SheetKeyRow{kKeyF1, M::kAny, S::kAny, A::kExecuteCommand, names::kCmdContextHelp, true},
    SheetKeyRow{kKeyHelp, M::kAny, S::kAny, A::kExecuteCommand, names::kCmdContextHelp, true},
};

CircuitHost& Host() { return GetCircuitHost(); }

// Only 'a' to 'z' change, so 'v' (118) becomes 'V' (86); control codes such as 3 and the special
// keys from 256 up pass through as they are.
int UpperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

// The whole modifier value is compared, not a single bit. Ctrl together with Shift is therefore
// not Ctrl alone: it fails the clipboard rows and satisfies kNotCtrlAlone.
bool ModifiersMatch(KeyModifiers rule, int modifiers) {
  switch (rule) {
    case M::kAny:
      return true;
    case M::kNotCtrlAlone:
      return modifiers != kModifierCtrl;
    case M::kCtrlAlone:
      return modifiers == kModifierCtrl;
    case M::kShiftAlone:
      return modifiers == kModifierShift;
  }
  return false;
}

// The kAny test comes before the test of the sheet row, so such rows run even when no sheet is
// active. Every other rule needs a positive row, since it asks the host for the sheet's type.
bool SheetMatches(KeySheets rule, int sheet_row) {
  if (rule == S::kAny) return true;
  if (sheet_row <= 0) return false;
  const int type = Host().GetSheetType(sheet_row);
  switch (rule) {
    case S::kAny:
      return true;
    case S::kCircuitEdit:
      return type == kHostSheetCircuit && Host().GetSheetRunState(sheet_row) == 0;
    case S::kStep:
      return type == kHostSheetStep;
    case S::kCircuit:
      return type == kHostSheetCircuit;
    case S::kClipboard:
      return type == kHostSheetCircuit || type == kHostSheetStep || type == kHostSheetLibrary ||
             type == kHostSheetPicture;
  }
  return false;
}

// Clears the mark directly on each selected object of this sheet whose layer cannot be edited.
// Table entries 0 and 1 are not visited, and empty entries are skipped.
void DeselectObjectsOnLockedLayers(int sheet_row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet_row && o->mark == kMarkSelected &&
        !IsObjectLayerEditable(o, sheet_row))
      o->mark = kMarkNone;
  }
}

// Resetting the tool, stamping the circuit sheets and cleaning up links happen even without an
// active sheet; everything after the row test needs one.
void Escape(int sheet_row) {
  CircuitHost& host = Host();
  SetToolMode(-1);
  host.StampCircuitSheets();
  CleanUpObjectLinks();
  if (sheet_row <= 0) return;
  const int type = host.GetSheetType(sheet_row);
  if (type == kHostSheetKnowledgeBase || type == kHostSheetCircuit) {
    // The two flags are added to those already set, so the sheet's other flags survive.
    host.SetSheetFlags(sheet_row,
                       host.GetSheetFlags(sheet_row) | kSheetFlagMoved | kSheetFlagManualAction);
    host.ShiftSheetIntoPositiveArea(sheet_row, 0);
  } else if (type == kHostSheetLibrary) {
    host.RelistLibraryWindow(sheet_row);
  }
  DeselectAll(sheet_row, 0);
  UpdateConnections(sheet_row, 1);
  // Runs after the connection pass, so it judges the marks as that pass left them, and before the
  // redraw, so the views show the result.
  DeselectObjectsOnLockedLayers(sheet_row);
  host.RedrawSheetViews(sheet_row, true);
  host.UpdateCommandStates(sheet_row);
}

// The direction indexes both arrays unchecked, so a table row may only pass 0 to 3. A grid step
// below 1 counts as 1. With a vertical step of 5, direction 0 (up) gives dx 0 and dy -5 * 1024 =
// -5120.
void MoveSelectionByGrid(int sheet_row, int direction) {
  const CircuitOptions& options = Host().Options();
  const int gx = (options.grid_step_x < 1 ? 1 : options.grid_step_x) * 1024;
  const int gy = (options.grid_step_y < 1 ? 1 : options.grid_step_y) * 1024;
  const int dx[4] = {0, 0, -gx, gx};
  const int dy[4] = {-gy, gy, 0, 0};
  MoveOrCopySelection(sheet_row, sheet_row, dx[direction], dy[direction], 1, 0, 0);
  Host().UpdateCommandStates(sheet_row);
  Host().RedrawSheetViews(sheet_row, false);
}

// Runs the row's action; false when its condition turned out not to hold after all.
bool Act(const SheetKeyRow& row, int sheet_row) {
  CircuitHost& host = Host();
  switch (row.action) {
    case A::kEscape:
      Escape(sheet_row);
      return true;
    case A::kPostMenuCommand:
      host.PostEnabledMenuCommand(row.argument);
      return true;
    case A::kRepaint:
      host.RedrawSheetViews(sheet_row, false);
      return true;
    case A::kToggleDisplayFlagWithObject:
      // Returning false here makes the caller go on to later rows even though this row is marked
      // as ending the search.
      if (!FindObject(Str(names::kStrDisplayFlagObject))) return false;
      host.SetSheetDisplayFlags(sheet_row, row.argument);
      return true;
    case A::kToggleDisplayFlag:
      host.SetSheetDisplayFlags(sheet_row, row.argument);
      return true;
    case A::kToggleGrid:
      host.ToggleSheetGrid(sheet_row);
      host.UpdateCommandStates(sheet_row);
      host.RedrawSheetViews(sheet_row, false);
      return true;
    case A::kExecuteCommand:
      host.ExecuteCommand(row.argument, sheet_row, 0, 0);
      return true;
    case A::kMoveSelection:
      MoveSelectionByGrid(sheet_row, row.argument);
      return true;
  }
  return false;
}

}  // namespace

std::span<const SheetKeyRow> SheetKeyTable() { return kTable; }

void HandleSheetKey(int key, int modifiers) {
  const int sheet_row = Host().GetActiveSheet();
  const int upper = UpperKey(key);
  try {
    for (const SheetKeyRow& row : kTable) {
      if (row.key != upper || !ModifiersMatch(row.modifiers, modifiers) ||
          !SheetMatches(row.sheets, sheet_row))
        continue;
      // A row without the ending mark lets the walk continue after it acted. A new row with the
      // same key and overlapping modifiers and sheets would then run as well for the same key
      // press.
      if (Act(row, sheet_row) && row.ends) return;
    }
  } catch (const OutOfMemory&) {
    // The key is dropped; the guards of the command already cleared its status text and
    // resumed undo recording.
    Host().ShowStatusText(0);
  }
}
