/*
 * Lets a test place objects on a sheet, edit them and look into the row's undo entries and
 * temporary files. SetUp builds on the base fixture, gives the table a new folder, resets the undo
 * and selection state and installs the undo host last. TearDown puts the earlier host back before
 * the base fixture is taken down. Make and PlacePort create objects by script command and then
 * write their fields directly.
 */
#pragma once
// Circuit sheets with a live undo history: the circuit-file tests' store and sheet table, a
// host whose recorder calls reach the history, a fresh base folder per test and a recording
// library-window double.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kb/edit_selection.h"
#include "kb/line_geometry.h"
#include "kb/selection.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/undo_files.h"
#include "sheets/undo_history.h"
#include "sheets/undo_host.h"
#include "sheets/undo_recorders.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace undo_test {

// Notes each folder and sheet in the order of the calls and opens no window.
class RecordingUndoServices : public UndoServices {
 public:
  void OpenLibraryWindow(const std::string& folder, int sheet) override {
    opened.emplace_back(folder, sheet);
  }
  std::vector<std::pair<std::string, int>> opened;
};

class UndoHost : public UndoRecordingHost<circuit_file_test::FreeingHost> {};

class UndoTest : public circuit_file_test::CircuitFileTest {
 protected:
  static constexpr int kRow = 1;
  // Make takes whole units and multiplies by this; PlacePort takes coordinates already multiplied.
  static constexpr int U = 1024;

  void SetUp() override {
    CircuitFileTest::SetUp();
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    base_ = std::filesystem::temp_directory_path() /
            ("kestrane-undo-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended early may have left files under the same name.
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_);
    GetSheetTable().options.base_folder = base_.string();
    ResetUndoContext(&services_);
    ResetSelectionState();
    // Frames move as rectangles, generated segments as lines.
    const char* draw_type = circuit_file::Sym(names::kSymDrawType);
    Run({std::string("OSV(rechteck ") + draw_type + " INT 5)",
         std::string("OSV(Connection ") + draw_type + " INT 5)",
         std::string("OSV(Leitung ") + draw_type + " INT 2)"});
    previous_undo_host_ = SetCircuitHost(&undo_host_);
  }
  void TearDown() override {
    SetUndoFileFaults(-1, false);
    // undo_host_ is a member and dies with the fixture, so it must not stay installed.
    SetCircuitHost(previous_undo_host_);
    ResetUndoContext();
    CircuitFileTest::TearDown();
    std::filesystem::remove_all(base_);
  }

  // A placed object of the row, named with the row's prefix as the reader names them.
  KbObject* Make(const std::string& name, const char* class_name, int x, int y, int w = 20,
                 int h = 10, int row = kRow) {
    const std::string full = Full(name, row);
    Run({"OCI(" + full + " [" + class_name + "])"});
    KbObject* o = FindObject(full.c_str());
    // The row is stored in one byte, so it must lie between 0 and 255.
    o->sheet_row = static_cast<std::uint8_t>(row);
    // At x 60 with the default width of 20, the box runs from 61440 to 81920.
    o->box[0] = x * U;
    o->box[1] = y * U;
    o->box[2] = (x + w) * U;
    o->box[3] = (y + h) * U;
    return o;
  }
  // A port of `owner` whose point (box centre) is (x, y) in 1/1024 units.
  KbObject* PlacePort(const char* name, const char* owner, int x, int y, const char* class_name,
                      int row) {
    // The name is used as given, so the caller adds the row prefix with Full, which Make does by
    // itself.
    Run({std::string("OCI(") + name + " [" + class_name + "])"});
    KbObject* port = FindObject(name);
    port->sheet_row = static_cast<std::uint8_t>(row);
    port->box[0] = x - kPortHalfBox;
    port->box[1] = y - kPortHalfBox;
    port->box[2] = x + kPortHalfBox;
    port->box[3] = y + kPortHalfBox;
    // Port and owner are linked both ways, so the owner must exist before its port is placed.
    kb::AppendSlot(FindObject(owner), circuit_file::PortListSlot(), port);
    kb::SetSlot(port, circuit_file::OwnerSlot(), FindObject(owner));
    return port;
  }
  // Row 1 turns V1 into 0001V1.
  static std::string Full(const std::string& name, int row = kRow) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%04d", row);
    return prefix + name;
  }
  static KbObject* Get(const std::string& name) { return FindObject(Full(name).c_str()); }
  static void Select(std::initializer_list<const char*> names, int row = kRow) {
    DeselectAll(row, 0);
    for (const char* n : names) Get(n)->mark = kMarkSelected;
  }
  static SheetRow& Row(int row = kRow) { return *GetSheetRow(row); }
  static int Current(int row = kRow) { return Row(row).undo_current; }
  // The index is not checked; Slot(Current()) reads the entry the row's history stands at.
  static const UndoEntry& Slot(int index, int row = kRow) {
    return Row(row).undo[static_cast<size_t>(index)];
  }
  std::vector<std::string> TempFiles() const {
    std::vector<std::string> files;
    // With an error code, a missing tmp folder gives an empty list instead of an exception.
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(base_ / "tmp", error))
      files.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make lists comparable.
    std::sort(files.begin(), files.end());
    return files;
  }
  std::filesystem::path TempFolder() const { return base_ / "tmp"; }

  std::filesystem::path base_;
  RecordingUndoServices services_;
  UndoHost undo_host_;
  CircuitHost* previous_undo_host_ = nullptr;
};

}  // namespace undo_test
