#pragma once
// The circuit file's services of a program not yet installed: no preview picture, no connection
// pass, no library to tell; objects counted, messages shown and damaged files reported as the
// sheets' layer does alone. It stands in before the program installs its own, and test and tool
// services derive from it to answer only what they change.
#include <cstdint>
#include <string>
#include <vector>

#include "sheets/circuit_file_services.h"
#include "sheets/sheet_table.h"

class InertCircuitFileServices : public CircuitFileServices {
 public:
  bool RenderSheetToMetafile(int sheet_row, int min_x, int min_y, int cell,
                             SheetPreview* preview) override {
    (void)sheet_row;
    (void)min_x;
    (void)min_y;
    (void)cell;
    (void)preview;
    return false;
  }
  bool PreviewOption() override { return true; }
  void UpdateConnections(int sheet_row, bool force) override {
    (void)sheet_row;
    (void)force;
  }
  void ConnectPorts(KbObject* a, KbObject* b) override {
    (void)a;
    (void)b;
  }
  void RefreshSheetDesignations(int sheet_row) override { (void)sheet_row; }
  void RefreshLibraryEntry(const std::string& path,
                           const std::vector<std::uint8_t>& preview) override {
    (void)path;
    (void)preview;
  }
  int CountSheetObjects(int sheet_row) override { return ::CountSheetObjects(sheet_row, false); }
  int ShowMessage(int number, int sheet_row) override {
    return ShowSheetMessageBox(number, sheet_row);
  }
  void ReportDamagedFile(const std::string& name) override { ReportUnknownFileFormat(name); }
};
