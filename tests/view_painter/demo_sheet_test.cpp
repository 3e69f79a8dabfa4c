// The demo circuit on the image device: it loads, the symbols it shows are in the packed port
// table, painting it in four tiles gives the picture of one paint, and its pictures in the
// output modes match the committed ones (KESTRANE_UPDATE_SNAPSHOTS=1 writes them anew; look
// at them before committing).
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/qt/snapshot_compare.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "view/demo_sheet.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"
#include "view/testing/unlinked_paint.h"

namespace {

// Units per pixel of every paint here but the quarter zoom, which uses 4 * U and so fits four
// times the width and height of sheet into the same image.
constexpr int U = 1024;
constexpr int kRow = 1;
constexpr int kWidth = 260, kHeight = 130;

// Hands out the same info for any row, so a test changes the zoom just by writing
// windows_.info.zoom.
class ZoomWindows : public SheetWindowLayer {
 public:
  SheetWindowInfo info;
  SheetWindowInfo* GetSheetWindowInfo(int) override { return &info; }
};

class DemoSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message box service and the host are installed before the knowledge base starts. The
    // earlier ones are kept for TearDown, since these are members that die with the fixture.
    previous_boxes_ = platform::SetMessageBoxService(&boxes_);
    previous_host_ = SetCircuitHost(&host_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    windows_.info.zoom = 1.0;
    ResetSheetTable(&windows_);
    // Rows are indexed directly by kRow, which is 1, so two are needed.
    GetSheetTable().rows.resize(2);
    Row().type = kSheetCircuit;
    Row().name = "demo";
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    ClearSymbolBitmapCache();
    std::string error;
    int placed = 0;
    // The classes go in before the circuit because a line that names an object not yet made stops
    // the load, as the PLACE text in LoadsAndShowsOnlyKnownSymbols shows.
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/demo_classes.txt", kRow, &placed, &error))
        << error;
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_DEMO_DIR "/demo_circuit.txt", kRow, &placed, &error))
        << error;
    placed_ = placed;
  }
  void TearDown() override {
    // A test that loads the port table leaves none behind: the marked-copy pictures differ
    // with it, and the tests after it start from what a fresh process has.
    UnloadSymbolPortTable();
    ResetPaintState();
    ResetSheetTable();
    ShutdownKnowledgeBase();
    // The fake host stays installed until the knowledge base has shut down; only then does the
    // earlier one return.
    SetCircuitHost(previous_host_);
    platform::SetMessageBoxService(previous_boxes_);
  }
  SheetRow& Row() { return GetSheetTable().rows[kRow]; }

  // One paint of the rectangle into the image, clipped to it.
  void Paint(platform::qt::QImageCanvas& image, int mode, int u, const platform::Rect& pixels) {
    // The clipboard and the file preview draw to the marked copy, while the screen and print modes
    // use the screen target.
    SetDrawTarget(mode == kPaintModeClipboard || mode == kPaintModeFilePreview
                      ? kDrawTargetMarkedCopy
                      : kDrawTargetScreen);
    PaintState& p = GetPaintState();
    p.drawing = &image;
    p.units_per_pixel = u;
    // The visible area is given in pixels, but PaintSheetLayers takes sheet units: with U, a right
    // edge of 130 becomes 130 * 1024 = 133120.
    p.visible_left = pixels.left;
    p.visible_top = pixels.top;
    p.visible_right = pixels.right;
    p.visible_bottom = pixels.bottom;
    image.SetClipRect(pixels);
    PaintSheetLayers(kRow, pixels.left * u, pixels.top * u, pixels.right * u, pixels.bottom * u,
                     mode, {});
    image.ClearClip();
    RestoreSavedObjects();
    ResetPaintState();
    // The draw target is set outside the paint state, so it is put back separately for the next
    // paint.
    SetDrawTarget(kDrawTargetScreen);
  }
  // The tests count a pixel as inked when it is not white, so an image has to be filled before its
  // first paint.
  static void Blank(platform::qt::QImageCanvas& image) {
    image.FillRect({0, 0, kWidth, kHeight}, platform::kColorWhite);
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_boxes_ = nullptr;
  kb::testing::FakeCircuitHost host_;
  CircuitHost* previous_host_ = nullptr;
  ZoomWindows windows_;
  int placed_ = 0;
};

TEST_F(DemoSheetTest, LoadsAndShowsOnlyKnownSymbols) {
  EXPECT_EQ(placed_, 24);
  std::string error;
  ASSERT_TRUE(LoadSymbolPortTableFromFile(KESTRANE_PORT_TABLE, &error)) << error;
  int symbols = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    // Table entries can be null, and objects that are not on the demo sheet, such as the classes,
    // are passed over.
    if (!o || o->sheet_row != kRow) continue;
    if (const char* name = kb::SlotText(o, PredefinedSymbol(names::kSymSymbolName))) {
      // A name without a port entry means that the demo shows a symbol the packed table does not
      // know.
      EXPECT_NE(FindSymbolPortEntry(name), nullptr) << name;
      ++symbols;
    }
  }
  // Guards against a loop that passes because it found no symbols to check.
  EXPECT_GT(symbols, 8);
  for (int marker : {names::kStrFirstMarkerObject, names::kStrSecondMarkerObject,
                     names::kStrThirdMarkerObject}) {
    EXPECT_NE(FindSymbolPortEntry(names::StringTableText(marker)), nullptr) << marker;
  }
  // The load must report the line that failed and its reason. A null count is passed, since a
  // failed load has nothing to tell there.
  EXPECT_FALSE(LoadDemoSheetText("PLACE nothing 1 2 3 4\nOCO(x [])", kRow, nullptr, &error));
  EXPECT_EQ(error, "line 1: no object nothing");
  EXPECT_FALSE(LoadDemoSheetFile("/nonexistent/demo.txt", kRow, nullptr, &error));
}

TEST_F(DemoSheetTest, FourTilesPaintAsOne) {
  platform::qt::QImageCanvas full(kWidth, kHeight), tiles(kWidth, kHeight);
  Blank(full);
  Blank(tiles);
  Paint(full, kPaintModeScreen, U, {0, 0, kWidth, kHeight});
  // Right and bottom edges are exclusive, so the tiles meet at x = 130 and y = 65 and cover each
  // pixel once. A part that crosses an edge is painted in pieces, and the pieces must join without
  // a gap or a shift.
  for (const platform::Rect& tile :
       {platform::Rect{0, 0, 130, 65}, platform::Rect{130, 0, kWidth, 65},
        platform::Rect{0, 65, 130, kHeight}, platform::Rect{130, 65, kWidth, kHeight}}) {
    Paint(tiles, kPaintModeScreen, U, tile);
  }
  int inked = 0, differ = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      inked += (full.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      differ += full.image().pixel(x, y) != tiles.image().pixel(x, y);
    }
  }
  // Without this check, two blank images would pass as equal.
  EXPECT_GT(inked, 500);
  EXPECT_EQ(differ, 0);
}

// A repaint of an area that holds a component's designation but not the component draws the
// designation again (as the view repaints what a deselected neighbour covered): a label beside
// its component is painted with it, not wiped.
TEST_F(DemoSheetTest, AnAreaBesideAComponentRepaintsItsLabel) {
  platform::qt::QImageCanvas full(kWidth, kHeight), repainted(kWidth, kHeight);
  Blank(full);
  Blank(repainted);
  Paint(full, kPaintModeScreen, U, {0, 0, kWidth, kHeight});
  // Both images start out the same. Only one then has the area wiped and repainted, so a
  // difference can come from the repaint alone.
  Paint(repainted, kPaintModeScreen, U, {0, 0, kWidth, kHeight});
  KbObject* relay = FindObject("relay1");
  ASSERT_NE(relay, nullptr);
  // Wider and higher than the painter's narrow strips, left of the relay's box.
  const int left = relay->box[0] / U, middle = (relay->box[1] + relay->box[3]) / 2 / U;
  // The area is 23 pixels wide and 24 high, centred on the relay's height. Its right edge is
  // exclusive and lies one pixel left of the box, so the relay itself is outside.
  const platform::Rect area{left - 24, middle - 12, left - 1, middle + 12};
  repainted.FillRect(area, platform::kColorWhite);
  Paint(repainted, kPaintModeScreen, U, area);
  int inked = 0, differ = 0;
  // Only the wiped area is compared, with coordinates of the whole image and not of the area.
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      inked += (full.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      differ += full.image().pixel(x, y) != repainted.image().pixel(x, y);
    }
  }
  EXPECT_GT(inked, 10) << "the relay's designation stands there";
  EXPECT_EQ(differ, 0);
}

// The contacts find their relays by the designation index as they did by walking the object
// table: the demo paints the same, pixel for pixel, editing and running, each paint from a
// sheet whose contacts are not linked yet.
TEST_F(DemoSheetTest, PaintsTheSameWithoutTheDesignationIndex) {
  for (int run_state : {0, static_cast<int>(kRunRunning)}) {
    Row().run_state = run_state;
    // The bool serves as the index: pictures[1] is painted with the designation index and
    // pictures[0] without it.
    platform::qt::QImageCanvas pictures[2] = {{kWidth, kHeight}, {kWidth, kHeight}};
    for (bool indexed : {true, false}) {
      view::testing::PaintUnlinked(indexed, [&] {
        // Each picture is blanked inside the callback, so nothing from an earlier paint can hide a
        // difference.
        Blank(pictures[indexed]);
        Paint(pictures[indexed], kPaintModeScreen, U, {0, 0, kWidth, kHeight});
      });
    }
    EXPECT_EQ(platform::qt::CountChangedPixels(pictures[1].image(), pictures[0].image()), 0)
        << run_state;
  }
  const char* link = names::StringTableText(names::kStrActuatorLinkSlot);
  // A contact stores the relay it found in this slot. If none had one, both pictures could agree
  // without a lookup ever having succeeded.
  int linked = 0;
  for (int i = 2; i < ObjectTableCount(); ++i)
    linked += circuit_slots::HasOwnSlot(ObjectTableEntry(i), link);
  EXPECT_GT(linked, 0) << "some contact found its relay";
}

// One picture to compare. The name is the middle of the file name and also the test's parameter
// name, so it must be unique and free of spaces. An empty set leaves the row as SetUp made it.
struct Snapshot {
  const char* name;
  int mode;
  int units_per_pixel;
  std::function<void(SheetRow&)> set;
};

class DemoSnapshotTest : public DemoSheetTest, public ::testing::WithParamInterface<Snapshot> {};

TEST_P(DemoSnapshotTest, MatchesThePicture) {
  const Snapshot& s = GetParam();
  // Calling an empty std::function would throw, hence the check.
  if (s.set) s.set(Row());
  // These two cases change more than the sheet row, which is all that set can reach, so they are
  // picked out by name. Renaming such a snapshot would silently drop its extra setup.
  if (std::string(s.name) == "selected") {
    FindObject("valve1")->mark = 1;
    FindObject("wire4")->mark = 1;
  }
  // The zoom of 0.25 goes with the 4 * U units per pixel of the same snapshot; the two have to
  // change together.
  if (std::string(s.name) == "zoom_quarter_grid") windows_.info.zoom = 0.25;
  platform::qt::QImageCanvas image(kWidth, kHeight);
  Blank(image);
  Paint(image, s.mode, s.units_per_pixel, {0, 0, kWidth, kHeight});
  const std::string path = std::string(KESTRANE_PAINTER_SNAPSHOT_DIR) + "/demo_" + s.name + ".png";
  // An empty text means that the picture matches; otherwise the text is printed with the failure.
  EXPECT_EQ(platform::qt::CompareWithSnapshot(image.image(), path), "");
}

void OnlyLayer(SheetRow& row, int layer) {
  row.layers = std::make_unique<SheetLayerBlock>();
  // Layers count from 1 and bits from 0: layer 1 sets mask 1 and layer 4 sets 1 << 3 = 8. A layer
  // of 0 would shift by -1, which is undefined.
  row.layers->show_mask = 1 << (layer - 1);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, DemoSnapshotTest,
    ::testing::Values(Snapshot{"screen", kPaintModeScreen, U, {}},
                      Snapshot{"layer1", kPaintModeScreen, U, [](SheetRow& r) { OnlyLayer(r, 1); }},
                      Snapshot{"layer2", kPaintModeScreen, U, [](SheetRow& r) { OnlyLayer(r, 2); }},
                      Snapshot{"layer3", kPaintModeScreen, U, [](SheetRow& r) { OnlyLayer(r, 3); }},
                      Snapshot{"layer4", kPaintModeScreen, U, [](SheetRow& r) { OnlyLayer(r, 4); }},
                      Snapshot{"zoom_quarter_grid", kPaintModeScreen, 4 * U,
                               [](SheetRow& r) {
                                 r.view_options[kGridVisible] = 1;
                                 r.view_options[kGridCoarse] = 1;
                                 r.view_options[kGridDots] = 1;
                               }},
                      Snapshot{"selected", kPaintModeScreen, U, {}},
                      Snapshot{"running", kPaintModeScreen, U,
                               [](SheetRow& r) {
                                 r.run_state = kRunRunning;
                                 r.view_options[kViewValues] = 0x400;
                               }},
                      Snapshot{"print", kPaintModePrint, U, {}},
                      Snapshot{"clipboard", kPaintModeClipboard, U, {}},
                      Snapshot{"file_preview", kPaintModeFilePreview, U, {}}),
    [](const ::testing::TestParamInfo<Snapshot>& info) { return std::string(info.param.name); });

}  // namespace
