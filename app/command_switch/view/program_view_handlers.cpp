/*
 * Carries out the view commands on a sheet's row, its window record and its view option words. The
 * dialog commands share one path: the stored words are unpacked into a dialog record, the dialog
 * edits that record, and only an answer of 1 packs it back, so cancelling leaves the settings as
 * they were. Afterwards a window repaints, or changed defaults are kept when the edited options
 * were the defaults. Commands that work on a row do nothing when ProgramSheetRow finds none.
 */
#include "app/command_switch/view/program_view_handlers.h"

#include <filesystem>

#include "app/services/command_path.h"
#include "app/command_switch/pointed_object.h"
#include "app/command_switch/program_sheet_row.h"
#include "app/command_switch/sheet_kinds.h"
#include "app/file_commands/file_commands.h"
#include "app/file_commands/run_commands.h"
#include "app/session/autosave_files.h"
#include "app/session/clipboard_file.h"
#include "app/session/settings_files.h"
#include "app/session/shell_settings.h"
#include "app/session/workspace_file.h"
#include "app/services/status_texts.h"
#include "commands/command_ids.h"
#include "core/error_report.h"
#include "core/show_message.h"
#include "dialogs/description_dialog.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "dialogs/localize_dialog.h"
#include "dialogs/new_library_dialog.h"
#include "dialogs/option_dialogs.h"
#include "kb/align_groups.h"
#include "kb/circuit_host.h"
#include "kb/edit_selection.h"
#include "kb/mirror_objects.h"
#include "kb/pointer_action.h"
#include "kb/selection.h"
#include "pilgrew/pilgrew.h"
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "sheets/project_archive.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_view_words.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/state_display_dialogs.h"
#include "view/line_widths.h"
#include "kb/ports_slot_access.h"
#include "kb/symbols.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"
#include "view/component_picture.h"

// Only flips the stored word and repaints nothing, so showing the change is left to the caller.
// The line width switch is a field of the row itself; the other three are entries of its view
// options.
void ProgramViewHandlers::ToggleSheetDisplayWord(int sheet, int command) {
  SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr) return;
  if (command == names::kCmdLineNumbers) {
    row->screen_line_widths = row->screen_line_widths ? 0 : 1;
    return;
  }
  // Stays -1 for a command that is none of the three, which then leaves the row untouched instead
  // of indexing the options with it.
  int option = -1;
  if (command == names::kCmdPortLabels) option = kViewPortLabels;
  if (command == names::kCmdFlowDirection) option = kViewFlowDirection;
  if (command == names::kCmdGridVisible) option = kGridVisible;
  if (option < 0) return;
  row->view_options[option] = row->view_options[option] ? 0 : 1;
}

// An unknown row gets a default SheetViewport. A known row without a window record still gets its
// scroll and zoom, and only the width keeps its default.
SheetViewport ProgramViewHandlers::GetSheetViewport(int sheet) {
  SheetViewport view;
  if (ProgramSheetRow(sheet) == nullptr) return view;
  int x = 0, y = 0;
  GetSheetScrollPosition(sheet, &x, &y);
  view.scroll_x = x;
  view.scroll_y = y;
  view.zoom = GetSheetScale(sheet);
  SheetWindowLayer* windows = GetSheetTable().windows;
  if (const SheetWindowInfo* info = windows ? windows->GetSheetWindowInfo(sheet) : nullptr)
    view.width = info->view_width;
  return view;
}

void ProgramViewHandlers::ZoomSheetToFit(int sheet) {
  if (ProgramSheetRow(sheet)) ::ZoomSheetToFit(sheet);
}

void ProgramViewHandlers::SetAllSheetDisplayModes(int kind) {
  // Starts at 1 because row 0 is the knowledge base, which has no window.
  for (int row = 1; row < SheetRowCount(); ++row)
    if (ProgramSheetRow(row)) SetSheetDisplayMode(row, kind);
}

// The display, grid and layer dialogs, the view switch and the previous view.
namespace {

// The dialog's rows, in its order, and where each quantity sits in the display word.
constexpr const DisplayQuantity* kDialogQuantities[] = {
    &kDisplayVelocity, &kDisplayOpening, &kDisplayPressure, &kDisplayFlow,
    &kDisplayVoltage,  &kDisplayCurrent, &kDisplayForce,
};
// Seven quantities with three words each fill words 0 to 20, so the units switch follows at 21. A
// further quantity in the list moves it by 3.
constexpr std::size_t kDialogUnitsWord = 21;

// Sets one word in each group of three, at row * 3 + state. Flow is row 3, so state 2 sets word
// 11. The state's number is used as the offset, so it has to agree with the offsets 1 and 2 that
// DisplayWordOf reads back.
StateDisplaySettings DisplaySettingsOf(int word) {
  StateDisplaySettings settings;
  for (std::size_t row = 0; row < std::size(kDialogQuantities); ++row)
    settings
        .words[row * 3 + static_cast<std::size_t>(GetDisplayState(word, *kDialogQuantities[row]))] =
        1;
  settings.words[kDialogUnitsWord] = (word & kDisplayUnitsBit) ? 1 : 0;
  return settings;
}

// The reverse of DisplaySettingsOf. It starts from the old word because the bits in
// kDisplayKeptBits have no place in the dialog and would otherwise be lost; the rest is rebuilt
// from the settings.
int DisplayWordOf(int word, const StateDisplaySettings& settings) {
  word &= kDisplayKeptBits;
  for (std::size_t row = 0; row < std::size(kDialogQuantities); ++row) {
    DisplayState state = DisplayState::kNone;
    // The first word of a group is not read: kNone is what remains when neither of the others is
    // set. If both are set, the later test wins and the state is kAll.
    if (settings.words[row * 3 + 1]) state = DisplayState::kSelected;
    if (settings.words[row * 3 + 2]) state = DisplayState::kAll;
    word = SetDisplayState(word, *kDialogQuantities[row], state);
  }
  if (settings.words[kDialogUnitsWord]) word |= kDisplayUnitsBit;
  return word;
}

// A changed default reaches the options file; a changed window repaints.
void AfterViewWordsChanged(int sheet) {
  if (EditsDefaultViewOptions(sheet)) {
    KeepDefaultViewOptions();
  } else {
    GetSheetTable().windows->RedrawSheetViews(sheet, false);
  }
}

constexpr int kAllLayers = 0xFF;
// The index just past the last layer in default_layer, standing for "no current layer".
constexpr std::size_t kNoCurrentLayer = kDialogLayerCount;

// Makes the row's block on first use, with all layers shown and editable, no current layer and the
// view's present line widths. Later calls return the same block, so earlier edits stay. The row
// owns it, and the reference is good only while the row keeps it.
SheetLayerBlock& LayerBlockOf(SheetRow& row) {
  if (!row.layers) {
    row.layers = std::make_unique<SheetLayerBlock>();
    row.layers->show_mask = kAllLayers;
    row.layers->edit_mask = kAllLayers;
    row.layers->current_layer = 0;
    for (int i = 0; i < kLayerCount; ++i) row.layers->pens[i] = view::GetLineWidth(i);
  }
  return *row.layers;
}

LayersRecord LayersRecordOf(const SheetLayerBlock& block) {
  LayersRecord record;
  for (int i = 0; i < kDialogLayerCount; ++i) {
    record.shown[i] = (block.show_mask >> i) & 1;
    record.editable[i] = (block.edit_mask >> i) & 1;
    record.names[i] = block.names[i];
    record.widths[i] = block.pens[i];
  }
  // current_layer counts from 1 with 0 for none, while the record counts from 0: layer 3 marks
  // entry 2. A number outside the layers marks the "none" entry, so exactly one entry is set here.
  const int current = block.current_layer;
  record.default_layer[current >= 1 && current <= kDialogLayerCount
                           ? static_cast<std::size_t>(current - 1)
                           : kNoCurrentLayer] = 1;
  return record;
}

// Both masks are rebuilt from zero, bit i for layer i + 1: showing only layers 1 and 3 gives 0x5.
void StoreLayersRecord(const LayersRecord& record, SheetLayerBlock& block) {
  block.show_mask = 0;
  block.edit_mask = 0;
  for (int i = 0; i < kDialogLayerCount; ++i) {
    block.names[i] = record.names[i];
    if (record.shown[i]) block.show_mask |= 1 << i;
    if (record.editable[i]) block.edit_mask |= 1 << i;
    block.pens[i] = record.widths[i];
  }
  // Remains 0 when only the "none" entry is marked, which is why that entry is not tested. With
  // several layers marked the highest one counts.
  block.current_layer = 0;
  for (int i = 0; i < kDialogLayerCount; ++i)
    if (record.default_layer[i]) block.current_layer = i + 1;
}

}  // namespace

// Answers 0 for a cancelled dialog and also for an OK that left the word as it was, so 1 means a
// real change.
int ProgramViewHandlers::SetSheetDisplayFlags(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  SheetViewOptions* options = EditedViewOptions(sheet);
  if (options == nullptr) return 0;
  StateDisplaySettings settings = DisplaySettingsOf((*options)[kViewValues]);
  // The variant with force when the knowledge base holds the force display's object.
  const int with_force =
      FindObject(circuit_slots::Str(names::kStrDisplayFlagObject)) != nullptr ? 1 : 0;
  if (RunStateVariablesDialog(settings, with_force) != 1) return 0;
  // Read after the dialog has closed, so the kept bits and the comparison below go by the word as
  // it stands now.
  const int before = (*options)[kViewValues];
  (*options)[kViewValues] = DisplayWordOf(before, settings);
  AfterViewWordsChanged(sheet);
  GetSheetTable().windows->UpdateCommandStates(sheet);
  return (*options)[kViewValues] != before ? 1 : 0;
}

// A sheet below 1 means there is no window, and the dialog then works on the program's default
// options. Unlike SetSheetDisplayFlags, it answers 1 on OK even when nothing changed.
int ProgramViewHandlers::EditGridSettings(int sheet) {
  SheetViewOptions* options =
      sheet >= 1 ? EditedViewOptions(sheet) : &GetSheetTable().options.view_options;
  if (options == nullptr) return 0;
  GridOptionsRecord record{(*options)[kGridCoarse],  (*options)[kGridMedium],
                           (*options)[kGridFine],    (*options)[kGridDots],
                           (*options)[kGridCrosses], (*options)[kGridLines],
                           (*options)[kGridVisible]};
  // The dialog opens with at least one grid size and one grid style chosen: three zero sizes
  // become medium, three zero styles become points. These presets reach the options only on OK.
  if (!record.coarse && !record.medium && !record.fine) record.medium = 1;
  if (!record.points && !record.crosses && !record.lines) record.points = 1;
  if (RunGridDialog(record) != 1) return 0;
  (*options)[kGridCoarse] = record.coarse;
  (*options)[kGridMedium] = record.medium;
  (*options)[kGridFine] = record.fine;
  (*options)[kGridDots] = record.points;
  (*options)[kGridCrosses] = record.crosses;
  (*options)[kGridLines] = record.lines;
  (*options)[kGridVisible] = record.show;
  if (sheet >= 1) {
    AfterViewWordsChanged(sheet);
  } else {
    KeepDefaultViewOptions();
  }
  return 1;
}

int ProgramViewHandlers::EditSheetLayers(int sheet) {
  SheetRow* row = ProgramSheetRow(sheet);
  if (row == nullptr) return 0;
  SheetLayerBlock& block = LayerBlockOf(*row);
  const LayersRecord original = LayersRecordOf(block);
  LayersRecord edited = original;
  // Comparing with the untouched copy keeps an OK without edits from repainting the sheet or
  // marking it as edited.
  if (RunLayersDialog(edited) != 1 || edited == original) return 0;
  StoreLayersRecord(edited, block);
  // The widths go to the view module as well as into this row's block; a block made later takes
  // its starting widths from there.
  view::WriteLineWidths(block.pens.data());
  // Gets only the sheet number, so the new edit mask has to be in the row's block before this
  // call.
  DeselectObjectsOnLockedLayers(sheet);
  GetSheetTable().windows->RedrawSheetViews(sheet, false);
  // A layer change counts as an edit of the sheet: flags 0x41 become 0x09, with 0x8 set, 0x40
  // cleared and the other bits kept.
  SetSheetFlags(sheet, (GetSheetFlags(sheet) | sheet_flag::kEdited) & ~sheet_flag::kUntouched);
  return 1;
}

int ProgramViewHandlers::ViewSwitch(int sheet) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  // One switch serves all sheets. It does not decide whether to fit: the sheet is fitted on every
  // call, and only the returned value alternates between 1 and 0.
  fit_switch_ = fit_switch_ ? 0 : 1;
  ::ZoomSheetToFit(sheet);
  GetSheetTable().windows->RedrawSheetViews(sheet, false);
  return fit_switch_;
}

int ProgramViewHandlers::SwapSheetView(int sheet) {
  SheetRow* row = ProgramSheetRow(sheet);
  SheetWindowLayer* windows = GetSheetTable().windows;
  SheetWindowInfo* info = windows ? windows->GetSheetWindowInfo(sheet) : nullptr;
  // A negative previous scale means no view has been stored. Written as a negated >=, the test
  // turns away NaN too.
  if (row == nullptr || info == nullptr || !(row->previous_scale >= 0)) return 0;
  // Swapping stores the view being left, so a second call brings it back: zoom 2 with 1 stored
  // becomes zoom 1 with 2 stored.
  std::swap(info->zoom, row->previous_scale);
  std::swap(info->scroll_x, row->previous_scroll_x);
  std::swap(info->scroll_y, row->previous_scroll_y);
  // The record is changed first and then handed to the window layer to take effect, before the
  // repaint.
  windows->ApplySheetWindowInfo(info);
  GetSheetTable().windows->RedrawSheetViews(sheet, false);
  return 1;
}

// The picture window of the pointed object's component, sized to the picture.
int ProgramViewHandlers::ShowComponentPicture(int sheet, int x, int y) {
  if (ProgramSheetRow(sheet) == nullptr) return 0;
  KbObject* object = PointedObject(sheet, x, y);
  constexpr int kOwnSize = -1;
  constexpr int kDefaultPlace = -1;
  return object
             ? ::ShowComponentPicture(object, kDefaultPlace, kDefaultPlace, kOwnSize, kOwnSize, 1.0)
             : 0;
}
