/*
 * Passes requests about sheets, views, status texts and objects on to the program's free
 * functions, the sheet table and the current command path, keeping hardly any logic of its own.
 * Lookups of a sheet's row accept a sheet that has none. A whole-sheet redraw goes through the
 * sheet table's window layer, a rectangle straight to the view function.
 */
#include "app/program_circuit_host.h"

#include <filesystem>
#include <system_error>

#include "app/command_path.h"
#include "app/sheet_paint_scope.h"
#include "app/status_texts.h"
#include "core/error_report.h"
#include "kb/connect_ports.h"
#include "platform/paths.h"
#include "sheets/dxf_primitive.h"
#include "sheets/sheet_table.h"
#include "view/diagram_membership.h"
#include "view/drawing_list_helpers.h"
#include "view/qt/view_windows.h"
#include "view/view_mouse_edit.h"

int ProgramCircuitHost::GetSheetType(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  // A sheet without a row reports type 0.
  return row != nullptr ? row->type : 0;
}

// The leading :: picks the free function; without it the method would call itself endlessly. The
// same holds for the other forwards of this form.
int ProgramCircuitHost::GetSheetFlags(int sheet) { return ::GetSheetFlags(sheet); }

void ProgramCircuitHost::SetSheetFlags(int sheet, int flags) { ::SetSheetFlags(sheet, flags); }

bool ProgramCircuitHost::IsLayerEditable(int sheet, int layer) {
  return ::IsLayerEditable(sheet, layer);
}

int ProgramCircuitHost::GetActiveSheet() { return GetSheetTable().windows->GetActiveSheet(); }

int ProgramCircuitHost::RedrawSheetViews(int sheet, bool update_now) {
  // No paint check is needed here, since the program's window layer makes it: inside a paint, a
  // true update_now reaches the views as false.
  GetSheetTable().windows->RedrawSheetViews(sheet, update_now);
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
  // The pane comes first in this call, the reverse of the method's own order.
  GetStatusPaneTexts().Set(pane, text);
}

bool ProgramCircuitHost::LocateDataFile(const std::string& relative, std::string* path) {
  const std::string candidate = platform::JoinPath(start_folder_, relative);
  // With an error code the test does not throw: a missing file or a folder of that name gives
  // false, and the caller's path stays untouched.
  std::error_code error;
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
  // The cast is unchecked, so the pointer must be the head of a DxfPrimitive list, which must not
  // be used afterwards.
  FreeDxfPrimitiveList(static_cast<DxfPrimitive*>(list));
}

double ProgramCircuitHost::GetSheetScale(int sheet) { return ::GetSheetScale(sheet); }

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
  // Does nothing when the sheet has no row.
  if (SheetRow* row = GetSheetRow(sheet)) row->warnings_shown = shown ? 1 : 0;
}

void ProgramCircuitHost::ExecuteCommand(int command, int sheet, int x, int y) {
  CurrentCommandPath().ExecuteCommand(command, sheet, x, y);
}
