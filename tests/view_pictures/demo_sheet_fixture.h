/*
 * Prepares the shared state that view tests draw from and puts it back afterwards. SetUp installs
 * the fake services first, then starts the knowledge base, builds the sheet table, empties the
 * paint caches and finally loads the demo files; TearDown undoes the global parts while the
 * fixture's members still exist.
 */
#pragma once
// The demo circuit loaded on sheet row 1 (row 2 stays empty), with a recording message box
// and a fake circuit host.

#include <gtest/gtest.h>

#include <string>

#include "kb/circuit_host.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "view/demo_sheet.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"

namespace view::testing {

inline constexpr int kRow = 1, kEmptyRow = 2;

class PreviewWindows : public SheetWindowLayer {
 public:
  SheetWindowInfo info;
  // Every row gets the same info object, so a zoom changed by a test applies to both sheets.
  SheetWindowInfo* GetSheetWindowInfo(int) override { return &info; }
};

class DemoSheetFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_boxes_ = platform::SetMessageBoxService(&boxes_);
    previous_host_ = SetCircuitHost(&host_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    windows_.info.zoom = 1.0;
    ResetSheetTable(&windows_);
    // Three rows make indexes 1 and 2 valid; row 0 is left as it was created.
    GetSheetTable().rows.resize(3);
    for (int row : {kRow, kEmptyRow}) {
      GetSheetTable().rows[row].type = kSheetCircuit;
      GetSheetTable().rows[row].name = "demo";
    }
    // Caches and paint settings outlive a single test, so leftovers from an earlier one could
    // change what this one draws.
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    ClearSymbolBitmapCache();
    std::string error;
    int placed = 0;
    // A failed load ends SetUp and the test body is skipped, but GoogleTest still runs TearDown,
    // so the services are restored.
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/demo_classes.txt", kRow, &placed, &error))
        << error;
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/demo_circuit.txt", kRow, &placed, &error))
        << error;
  }
  void TearDown() override {
    ResetPaintState();
    // The table was given a pointer to windows_, so it is reset before that member is destroyed.
    ResetSheetTable();
    ShutdownKnowledgeBase();
    SetCircuitHost(previous_host_);
    platform::SetMessageBoxService(previous_boxes_);
  }
  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_boxes_ = nullptr;
  kb::testing::FakeCircuitHost host_;
  CircuitHost* previous_host_ = nullptr;
  PreviewWindows windows_;
};

}  // namespace view::testing
