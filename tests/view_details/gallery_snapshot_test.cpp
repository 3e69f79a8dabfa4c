// The gallery of component states on the image device: it loads, every symbol its objects can
// show is in the packed port table, and its pictures while editing and while running (psi and
// US gallons once) match the committed ones (KESTRANE_UPDATE_SNAPSHOTS=1 writes them anew; look
// at them before committing).
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/qt/snapshot_compare.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tests/service_defaults/component_detail_services_defaults.h"
#include "view/component_detail_services.h"
#include "view/demo_sheet.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"
#include "view/testing/unlinked_paint.h"

namespace {

constexpr int U = 1024;
constexpr int kRow = 1;
constexpr int kWidth = 310, kHeight = 170;

class Windows : public SheetWindowLayer {
 public:
  SheetWindowInfo info;
  SheetWindowInfo* GetSheetWindowInfo(int) override { return &info; }
};

class Units : public ComponentDetailServicesDefaults {
 public:
  view::PressureUnit pressure = view::PressureUnit::kBar;
  view::FlowUnit flow = view::FlowUnit::kLitresPerMinute;
  view::PressureUnit DisplayPressureUnit() override { return pressure; }
  view::FlowUnit DisplayFlowUnit() override { return flow; }
};

class GallerySnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_boxes_ = platform::SetMessageBoxService(&boxes_);
    previous_host_ = SetCircuitHost(&host_);
    view::SetComponentDetailServices(&units_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    windows_.info.zoom = 1.0;
    ResetSheetTable(&windows_);
    GetSheetTable().rows.resize(2);
    Row().type = kSheetCircuit;
    Row().name = std::string("gallery");
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    ClearSymbolBitmapCache();
    std::string error;
    ASSERT_TRUE(LoadSymbolPortTableFromFile(KESTRANE_PORT_TABLE, &error)) << error;
    for (const std::string& file : {std::string(KESTRANE_BASE_KB_LINES),
                                    std::string(KESTRANE_DEMO_DIR) + "/demo_classes.txt"}) {
      ASSERT_TRUE(LoadDemoSheetFile(file, 0, nullptr, &error)) << error;
    }
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/gallery_circuit.txt", kRow, &placed_, &error))
        << error;
  }
  void TearDown() override {
    ResetPaintState();
    ResetSheetTable();
    ShutdownKnowledgeBase();
    view::SetComponentDetailServices(nullptr);
    SetCircuitHost(previous_host_);
    platform::SetMessageBoxService(previous_boxes_);
  }
  SheetRow& Row() { return GetSheetTable().rows[kRow]; }

  void Paint(platform::qt::QImageCanvas& image) {
    image.FillRect({0, 0, kWidth, kHeight}, platform::kColorWhite);
    SetDrawTarget(kDrawTargetScreen);
    PaintState& p = GetPaintState();
    p.drawing = &image;
    p.units_per_pixel = U;
    p.visible_left = 0;
    p.visible_top = 0;
    p.visible_right = kWidth;
    p.visible_bottom = kHeight;
    PaintSheetLayers(kRow, 0, 0, kWidth * U, kHeight * U, kPaintModeScreen, {});
    RestoreSavedObjects();
    ResetPaintState();
  }

  void Compare(platform::qt::QImageCanvas& image, const std::string& name) {
    const std::string path =
        std::string(KESTRANE_DETAILS_SNAPSHOT_DIR) + "/gallery_" + name + ".png";
    EXPECT_EQ(platform::qt::CompareWithSnapshot(image.image(), path), "");
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_boxes_ = nullptr;
  kb::testing::FakeCircuitHost host_;
  CircuitHost* previous_host_ = nullptr;
  Windows windows_;
  Units units_;
  int placed_ = 0;
};

TEST_F(GallerySnapshotTest, EverySymbolItCanShowIsPacked) {
  EXPECT_GT(placed_, 10);
  const char* symbol_slot = PredefinedSymbol(names::kSymSymbolName);
  int checked = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o) continue;
    if (const char* name = kb::SlotText(o, symbol_slot)) {
      EXPECT_NE(FindSymbolPortEntry(name), nullptr) << o->name << " " << name;
      ++checked;
    }
    // The symbols of every state and position.
    for (const char* slot : {"pos", "switch_position"}) {
      for (const char* state : {"st_on", "st_off", "st_a", "st_b"}) {
        const KbFacet* record = FindFacetRecord(o, slot, state);
        const char* symbol = record ? kb::TextOf({record->type, record->value}) : nullptr;
        if (symbol && *symbol) {
          EXPECT_NE(FindSymbolPortEntry(symbol), nullptr) << o->name << " " << symbol;
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 15);
}

TEST_F(GallerySnapshotTest, EditingPicture) {
  platform::qt::QImageCanvas image(kWidth, kHeight);
  Paint(image);
  Compare(image, "editing");
  // A second paint shows the same: positions and pistons do not drift.
  platform::qt::QImageCanvas again(kWidth, kHeight);
  Paint(again);
  EXPECT_EQ(platform::qt::CountChangedPixels(image.image(), again.image()), 0);
}

TEST_F(GallerySnapshotTest, RunningPictureInPsiAndUsGallons) {
  Row().run_state = kRunRunning;
  Row().view_options[kViewValues] = 0x400 | 0x8000;
  units_.pressure = view::PressureUnit::kPsi;
  units_.flow = view::FlowUnit::kUsGallonsPerMinute;
  platform::qt::QImageCanvas image(kWidth, kHeight);
  Paint(image);
  Compare(image, "running_psi");
}

// Contacts and sensors find their actuating elements by the designation index as they did by
// walking the object table: the gallery paints the same, pixel for pixel, editing and running,
// each paint from a sheet whose contacts are not linked yet.
TEST_F(GallerySnapshotTest, PaintsTheSameWithoutTheDesignationIndex) {
  for (int run_state : {0, static_cast<int>(kRunRunning)}) {
    Row().run_state = run_state;
    platform::qt::QImageCanvas pictures[2] = {{kWidth, kHeight}, {kWidth, kHeight}};
    for (bool indexed : {true, false})
      view::testing::PaintUnlinked(indexed, [&] { Paint(pictures[indexed]); });
    EXPECT_EQ(platform::qt::CountChangedPixels(pictures[1].image(), pictures[0].image()), 0)
        << run_state;
  }
}

// The canvas draws shapes and labels it has met before from what it kept of them: the
// gallery painted again and again on one canvas has the pixels of its first paint on a fresh one.
TEST_F(GallerySnapshotTest, PaintsTheSameFromKeptShapesAndLabels) {
  for (int run_state : {0, static_cast<int>(kRunRunning)}) {
    Row().run_state = run_state;
    platform::qt::QImageCanvas cold(kWidth, kHeight), warm(kWidth, kHeight);
    Paint(cold);
    for (int repaint = 0; repaint < 3; ++repaint) {
      Paint(warm);
      EXPECT_EQ(platform::qt::CountChangedPixels(warm.image(), cold.image()), 0)
          << run_state << " repaint " << repaint;
    }
  }
}

}  // namespace

namespace {

// Library cards on a library sheet: a folder, the same selected, the parent folder and two
// component cards, one with a name too long for its card.
TEST_F(GallerySnapshotTest, LibraryCards) {
  GetSheetTable().rows.resize(3);
  SheetRow& row = GetSheetTable().rows[2];
  row.type = kSheetLibrary;
  row.name = std::string("/library");
  std::string error;
  ASSERT_TRUE(LoadDemoSheetText("OCO(Entry [rechteck])", 0, nullptr, &error)) << error;
  struct Card {
    const char* name;
    const char* file;
    bool folder;
    int mark;
    const char* title;
  };
  const Card cards[] = {
      {"c1", "valves", true, 0, "Valves"},
      {"c2", "cylinders", true, 1, "Cylinders"},
      {"c3", "..", true, 0, "up"},
      {"c4", "v52.cmp", false, 0, "5/2-way valve"},
      {"c5", "long.cmp", false, 0, "Directional control valve with a very long name"}};
  int i = 0;
  for (const Card& c : cards) {
    std::string lines = std::string("OCI(") + c.name + " [Entry])\n" + "OSV(" + c.name +
                        " lib_file STRING " + c.file + ")\n" + "OSV(" + c.name +
                        " lib_name STRING " + c.title + ")\n";
    if (c.folder) lines += std::string("OSV(") + c.name + " lib_folder INT 1)\n";
    lines += std::string("PLACE ") + c.name + " " + std::to_string(i * 140) + " 0 " +
             std::to_string(i * 140 + 136) + " 136\n";
    ASSERT_TRUE(LoadDemoSheetText(lines, 2, nullptr, &error)) << error;
    FindObject(c.name)->mark = c.mark;
    ++i;
  }
  constexpr int kCardsWidth = 700, kCardsHeight = 136;
  constexpr int kHalf = U;  // at the zoom the names were measured for
  platform::qt::QImageCanvas image(kCardsWidth, kCardsHeight);
  image.FillRect({0, 0, kCardsWidth, kCardsHeight}, platform::kColorWhite);
  PaintState& p = GetPaintState();
  p.drawing = &image;
  p.units_per_pixel = kHalf;
  p.visible_left = 0;
  p.visible_top = 0;
  p.visible_right = kCardsWidth;
  p.visible_bottom = kCardsHeight;
  PaintSheetLayers(2, 0, 0, kCardsWidth * U, kCardsHeight * U, kPaintModeScreen, {});
  RestoreSavedObjects();
  ResetPaintState();
  Compare(image, "library_cards");
}

}  // namespace
