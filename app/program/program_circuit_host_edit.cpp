// The program's answers to the circuit model's editing calls: copies and moves between sheets
// go through a transfer file of the program's own, the sheet keys' grid and command states
// reach the windows and menus, and the base libraries are told apart by their sheet rows.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "app/program/program_circuit_host.h"
#include "app/services/command_path.h"
#include "app/session/clipboard_file.h"
#include "commands/command_ids.h"
#include "platform/clock.h"
#include "sheets/drawing_list_geometry.h"
#include "sheets/file_header_readers.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"

namespace {

// The selection on its way to another sheet (or a copy on its own): one file per process, so
// that two running programs do not paste each other's selection.
std::string SelectionTransferFile() {
  std::error_code error;
  return (std::filesystem::temp_directory_path(error) /
          ("kestrane_selection_" + std::to_string(::getpid()) + ".ct"))
      .string();
}

const SheetRow* LibraryRow(int sheet) {
  const SheetRow* row = GetSheetRow(sheet);
  return row != nullptr && row->type == kSheetLibrary ? row : nullptr;
}

}  // namespace

bool ProgramCircuitHost::CopySelection(int sheet) {
  return ::CopySelection(sheet, SelectionTransferFile().c_str()) != 0;
}

bool ProgramCircuitHost::PasteSelection(int sheet) {
  const std::string file = SelectionTransferFile();
  const int pasted = ::PasteFromFile(sheet, file.c_str(), 1, 0);
  std::error_code error;
  std::filesystem::remove(file, error);
  return pasted > 0;
}

int ProgramCircuitHost::ShiftSheetIntoPositiveArea(int sheet, int option) {
  int dx = 0, dy = 0;
  return ::ShiftSheetIntoPositiveArea(sheet, &dx, &dy, option != 0);
}

void ProgramCircuitHost::UpdateCommandStates(int sheet) {
  GetSheetTable().windows->UpdateCommandStates(sheet);
}

// The G key does what the View menu's grid entry does.
void ProgramCircuitHost::ToggleSheetGrid(int sheet) {
  CurrentCommandPath().ExecuteCommand(names::kCmdGridVisible, sheet, 0, 0);
}

void ProgramCircuitHost::StampCircuitSheets() {
  const long long now = platform::NowMs();
  for (int i = 1; i < SheetRowCount(); ++i)
    if (SheetRow* row = GetSheetRow(i); row != nullptr && row->type == kSheetCircuit)
      row->last_use_clock = now;
}

std::vector<DrawingLine> ProgramCircuitHost::ReadDrawingLines(const void* list) {
  return DrawingListLines(static_cast<const DxfPrimitive*>(list));
}

void ProgramCircuitHost::MirrorDrawingList(void* list, int w, int h, bool horizontal,
                                           bool vertical) {
  MirrorDrawingListRecords(static_cast<DxfPrimitive*>(list), w, h, horizontal, vertical);
}

// The row keeps the number its folder gave it when the window opened: 1 "sym", 2 "lib", one
// more than the number of each further "libN"; the first three are the shipped libraries.
int ProgramCircuitHost::GetLibraryNumber(int sheet) {
  const SheetRow* row = LibraryRow(sheet);
  return row != nullptr ? row->library_number : 0;
}

// A library window's entries are of the kind of the library that lists them.
int ProgramCircuitHost::GetLibraryEntryKind(int sheet) { return GetLibraryNumber(sheet); }

void ProgramCircuitHost::HideFilePreviewPopup() { ::HideFilePreviewPopup(); }
