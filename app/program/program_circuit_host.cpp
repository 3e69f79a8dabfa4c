/*
 * Answers the circuit model's calls to the running program by passing them on to the sheet table,
 * the session, the library windows and the command path. Queries about a sheet read its row and
 * fall back to a fixed value when there is none; many commands go straight to a free function of
 * the same name. Options() refills a kept copy from the shell settings, and the start folder is
 * where data files are looked for. The longest path is PasteLibraryEntry, which leads from a
 * library entry through a transfer file to pasted objects and the set-up of a valve.
 */
#include "app/program/program_circuit_host.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/services/command_path.h"
#include "app/services/base_files.h"
#include "app/session/autosave_files.h"
#include "app/session/clipboard_file.h"
#include "app/library/library_windows.h"
#include "app/session/library_symbols.h"
#include "app/session/shell_settings.h"
#include "app/shell/sheet_paint_scope.h"
#include "app/services/status_texts.h"
#include "core/error_report.h"
#include "kb/combi_valve.h"
#include "kb/connect_ports.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "names/string_table.h"
#include "platform/paths.h"
#include "sheets/dxf_primitive.h"
#include "sheets/sheet_page.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_view_words.h"
#include "app/session/settings_files.h"
#include "view/diagram_membership.h"
#include "view/drawing_list_helpers.h"
#include "view/qt/view_windows.h"
#include "view/view_mouse_edit.h"

int ProgramCircuitHost::GetSheetType(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  return row != nullptr ? row->type : 0;
}

// The leading :: picks the free function. Without it the name would find this method first and the
// call would recurse without end; the same holds for the other forwarders that share a name with
// their target.
int ProgramCircuitHost::GetSheetFlags(int sheet) { return ::GetSheetFlags(sheet); }

void ProgramCircuitHost::SetSheetFlags(int sheet, int flags) { ::SetSheetFlags(sheet, flags); }

bool ProgramCircuitHost::IsLayerEditable(int sheet, int layer) {
  return ::IsLayerEditable(sheet, layer);
}

int ProgramCircuitHost::GetActiveSheet() { return GetSheetTable().windows->GetActiveSheet(); }

int ProgramCircuitHost::RedrawSheetViews(int sheet, bool update_now) {
  GetSheetTable().windows->RedrawSheetViews(sheet, update_now);
  // The result is a fixed 1 and does not tell whether the sheet had a view to redraw.
  return 1;
}

void ProgramCircuitHost::RedrawSheetRect(int sheet, int x0, int y0, int x1, int y1,
                                         bool update_now) {
  // A repaint from inside a paint would paint into that paint; a later paint shows it.
  ::RedrawSheetRect(sheet, x0, y0, x1, y1, update_now && !SheetPaintScope::AnyPainting());
}

bool ProgramCircuitHost::GetSheetVisibleArea(int sheet, SheetVisibleArea* area) {
  return ::GetSheetVisibleArea(sheet, area);
}

bool ProgramCircuitHost::IsViewDragging() { return ::IsViewDragging(); }

void ProgramCircuitHost::ShowStatusText(int number) { ::ShowStatusText(number); }

void ProgramCircuitHost::SetStatusPaneText(const std::string& text, int pane) {
  GetStatusPaneTexts().Set(pane, text);
}

bool ProgramCircuitHost::LocateDataFile(const std::string& relative, std::string* path) {
  const std::string candidate = platform::JoinPath(start_folder_, relative);
  std::error_code error;
  // With the error_code form a path that cannot be examined counts as not found instead of
  // throwing. A folder of that name is refused too, and *path keeps its old value on failure.
  if (!std::filesystem::is_regular_file(candidate, error)) return false;
  *path = candidate;
  return true;
}

void ProgramCircuitHost::ReportFileError(const std::string& file_name) {
  ::ReportFileError(file_name);
}

void ProgramCircuitHost::TouchSheet(int sheet) { ::TouchSheet(sheet); }

int ProgramCircuitHost::CloseSheet(int sheet) { return ::CloseSheet(sheet); }

void ProgramCircuitHost::FreeDrawingList(void* list) {
  // The type was lost in the void pointer, so the caller must pass the head of a DxfPrimitive list
  // and not use it afterwards.
  FreeDxfPrimitiveList(static_cast<DxfPrimitive*>(list));
}

double ProgramCircuitHost::GetSheetScale(int sheet) { return ::GetSheetScale(sheet); }

bool ProgramCircuitHost::GetSheetPage(int sheet, SheetPage* page) {
  return ReadSheetPage(sheet, page);
}

int ProgramCircuitHost::GetSheetRunState(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  return row ? row->run_state : 0;
}

int ProgramCircuitHost::GetParentSheet(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  // A sheet without a row answers -1, the same way GetNewObjectLayer says that it has none.
  return row ? row->parent : -1;
}

int ProgramCircuitHost::GetNewObjectLayer(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  // Layers count from 1 here: a current layer of 3 is returned as 3, while 0, a negative number, a
  // missing row or a row without layers gives -1.
  if (!row || !row->layers || row->layers->current_layer <= 0) return -1;
  return row->layers->current_layer;
}

void ProgramCircuitHost::SetSheetDisplayMode(int sheet, int mode) {
  ::SetSheetDisplayMode(sheet, mode);
}

void ProgramCircuitHost::RemoveFromDiagrams(int sheet, KbObject* object) {
  view::RemoveFromDiagrams(sheet, object);
}

KbObject* ProgramCircuitHost::ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset,
                                           int y_offset) {
  return ::ConnectPorts(a, b, pass_on, x_offset, y_offset);
}

void ProgramCircuitHost::ToggleDiagramComponent(KbObject* diagram, KbObject* object) {
  view::ToggleDiagramComponent(diagram, object);
}

void ProgramCircuitHost::SetSheetWarningsShown(int sheet, bool shown) {
  if (SheetRow* row = GetSheetRow(sheet)) row->warnings_shown = shown ? 1 : 0;
}

void ProgramCircuitHost::ExecuteCommand(int command, int sheet, int x, int y) {
  CurrentCommandPath().ExecuteCommand(command, sheet, x, y);
}

void ProgramCircuitHost::SetSheetDisplayFlags(int sheet, int flag) {
  // The change itself happens in this call; the cases carry out what follows from it. A changed
  // row needs its views redrawn, changed defaults need to be kept, and both then go on to refresh
  // the command states. When nothing changed, the early return skips all of that.
  switch (ChangeSheetDisplayWord(sheet, flag)) {
    case DisplayWordChange::kNone:
      return;
    case DisplayWordChange::kRow:
      RedrawSheetViews(sheet, false);
      break;
    case DisplayWordChange::kDefaults:
      KeepDefaultViewOptions();
      break;
  }
  GetSheetTable().windows->UpdateCommandStates(sheet);
}

void ProgramCircuitHost::AutosaveSheet(int sheet, bool force) {
  ::AutosaveSheet(sheet, force ? 1 : 0);
}

const CircuitOptions& ProgramCircuitHost::Options() {
  // The values are read again on each call, so a changed setting takes effect at the next one. The
  // result refers to the kept copy: a reference held from an earlier call shows the new values as
  // well.
  const OptionValues& v = GetShellSettings().options;
  options_.protect_texts = v.protect_text != 0;
  options_.sim_color_p1 = v.sim_color_p1;
  options_.sim_color_p2 = v.sim_color_p2;
  options_.sim_color_e = v.sim_color_e;
  options_.max_object_number = v.max_object_number;
  // Chooses the label slot of DDE outputs, in drawing and in the check alike.
  options_.dde_duv_mode = v.dde_vrn_mode;
  // "Optionen/Raster": the grid steps in whole units, the fourth number snaps moves to it.
  options_.grid_step_x = v.raster[0] >= 1 ? v.raster[0] : 1;
  // Steps below 1 are raised to 1, so code that divides by a step never meets zero: a stored 0
  // gives 1, a stored 5 stays 5.
  options_.grid_step_y = v.raster[1] >= 1 ? v.raster[1] : 1;
  options_.grid_snap = v.raster[3] != 0;
  options_.sound_switches = v.sound_switch != 0;
  options_.sound_valves = v.sound_valve != 0;
  // A factor of zero or less would stop simulated time or run it backwards, so it is replaced by
  // 1.0; 0.5 passes through unchanged.
  options_.time_scale = v.time_factor > 0.0 ? v.time_factor : 1.0;
  return options_;
}

int ProgramCircuitHost::DeleteLibrarySymbol(KbObject* entry, int ask) {
  return ::DeleteLibrarySymbol(entry, ask);
}

int ProgramCircuitHost::CopyLibrarySymbols(int source, int target, int move, int dx, int dy) {
  return ::CopyLibrarySymbols(source, target, nullptr, move, dx, dy, 0);
}

void ProgramCircuitHost::BuildMainMenu() { CurrentCommandPath().BuildMainMenu(); }

void ProgramCircuitHost::WriteLibraryPositions(int sheet) { ::WriteLibraryPositions(sheet); }

void ProgramCircuitHost::RelistLibraryWindow(int sheet) { ::RelistLibraryWindow(sheet, {}); }

int ProgramCircuitHost::SaveSelectionToLibrary(int source, int target, long long x, long long y) {
  return ::SaveSelectionAsLibrarySymbol(source, target, x, y);
}

bool ProgramCircuitHost::PasteLibraryEntry(int source, KbObject* entry, int target) {
  const SheetRow* row = GetSheetRow(source);
  // The source row's name serves as the folder that the entry's file is joined to, so a row
  // without one cannot be pasted from. Folder entries stand for no single symbol and are refused
  // as well.
  if (row == nullptr || !row->name || IsLibraryFolderEntry(entry)) return false;
  const std::string file = LibraryEntryFile(entry);
  if (file.empty()) return false;
  std::error_code error;
  // The process number in the name keeps two running programs from overwriting each other's
  // transfer file.
  const std::string transfer = (std::filesystem::temp_directory_path(error) /
                                ("kestrane_transfer_" + std::to_string(::getpid()) + ".ct"))
                                   .string();
  if (CopyDataFile(platform::JoinPath(*row->name, file), transfer) == 0) return false;
  const int pasted = PasteFromFile(target, transfer.c_str(), 0, 0);
  // The transfer file is removed before the paste result is looked at, so a failed paste leaves
  // none behind. An error in removing it is ignored and does not change the outcome.
  std::filesystem::remove(transfer, error);
  if (pasted <= 0) return false;
  // A configurable valve dropped from its library window is set up at once, as one placed
  // from the library menu is: the card brings the body, the user picks its positions and
  // actuations. Cancelled, the valve stays as the card brought it.
  KbObject* valve = nullptr;
  // The valve is found by scanning the object table for marked objects (mark 1) on the target
  // sheet, since the paste returns a number and not the objects. Empty table entries are skipped,
  // and the class test also accepts classes derived from the combi valve.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != target || o->mark != 1 || !IsDxfObject(o) ||
        !InheritsFrom(o, circuit_slots::Str(names::kStrCombiValveClass)))
      continue;
    if (valve != nullptr) return true;  // more than one valve: none is set up on its own
    valve = o;
  }
  // The set-up's result is not used: the entry is already pasted, so the answer is true whether
  // the user confirms or cancels.
  if (valve != nullptr) ConfigureCombiValve(valve);
  return true;
}
