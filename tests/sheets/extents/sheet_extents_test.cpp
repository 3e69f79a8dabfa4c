#include "sheets/testing/fake_sheet_windows.h"
#include "sheets/sheet_extents.h"

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "kb/objects.h"
#include "sheets/sheet_table.h"
#include "tests/service_defaults/sheet_extents_services_defaults.h"
#include "tests/kb/kb_fixture.h"

namespace {

constexpr int U = 1024;

using FakeWindows = sheets::testing::FakeSheetWindows;

class FakeServices : public SheetExtentsServicesDefaults {
 public:
  int Layer(KbObject*) override { return layer; }
  int RotationAngle(KbObject*) override { return angle; }
  const char* LabelText(KbObject*) override { return label; }
  KbObject* AttachedObject(KbObject*) override { return attached; }
  void SnapGridPitch(int* x, int* y) override {
    *x = pitch;
    *y = pitch;
  }
  void MoveObject(KbObject* object, int, int dx, int dy) override {
    moved.push_back({dx, dy});
    for (int i : {0, 2}) object->box[i] += dx;
    for (int i : {1, 3}) object->box[i] += dy;
  }
  void UpdateConnections(int, bool force) override { updated += force ? 1 : 0; }
  int layer = 0, angle = 0, pitch = 5, updated = 0;
  const char* label = nullptr;
  KbObject* attached = nullptr;
  std::vector<std::pair<int, int>> moved;
};

int FixedWidth(int, const char* text) { return static_cast<int>(std::strlen(text)) * 6 * U; }

class SheetExtentsTest : public KbTest {
 protected:
  void SetUp() override {
    KbTest::SetUp();
    ResetSheetTable(&windows_);
    SetSheetExtentsServices(&services_);
    const char* const parents[] = {"ROOT", nullptr};
    CreateObject("rechteck", parents);
  }
  void TearDown() override {
    SetSheetExtentsServices(nullptr);
    ResetSheetTable();
    KbTest::TearDown();
  }
  int Open(int type) { return OpenSheet("/tmp/x.ct", type, 0, 0, 300, 200, 5, 5, 1.0, 0, 0, 0); }
  KbObject* Place(int row, int x1, int y1, int x2, int y2) {
    KbObject* o = CreateSheetInstance("rechteck", row);
    o->sheet_row = static_cast<std::uint8_t>(row);
    o->box[0] = x1 * U;
    o->box[1] = y1 * U;
    o->box[2] = x2 * U;
    o->box[3] = y2 * U;
    return o;
  }
  // A box in drawing units, corners as given.
  KbObject* PlaceAt(int row, int x1, int y1, int x2, int y2) {
    KbObject* o = Place(row, 0, 0, 0, 0);
    o->box[0] = x1, o->box[1] = y1, o->box[2] = x2, o->box[3] = y2;
    return o;
  }
  FakeWindows windows_;
  FakeServices services_;
};

}  // namespace

TEST_F(SheetExtentsTest, BoxesGrowAndFlatDrawingsGetHeight) {
  const int row = Open(kSheetCircuit);
  int a, b, c, d;
  EXPECT_EQ(GetSheetExtents(row, &a, &b, &c, &d, nullptr, false, false, false), 0);
  EXPECT_EQ(a, INT_MAX);
  EXPECT_EQ(d, INT_MIN);
  Place(row, 100, 50, 0, 52);  // corners in any order; 2 units high
  ASSERT_EQ(GetSheetExtents(row, &a, &b, &c, &d, nullptr, false, false, false), 1);
  EXPECT_EQ(a, -10 * U);
  EXPECT_EQ(c, 110 * U);
  EXPECT_EQ(b, (40 - 8) * U);
  EXPECT_EQ(d, (62 + 8) * U);
}

TEST_F(SheetExtentsTest, AWireObjectsEmptyBoxAddsNothing) {
  // The wire object joining two ports draws nothing itself and keeps an empty box at the
  // origin; only its segments and the components count, whatever the medium.
  const int row = Open(kSheetCircuit);
  const char* const parents[] = {"ROOT", nullptr};
  for (const char* wire_class : {"PLine", "HLine", "ELine"}) {
    CreateObject(wire_class, parents);
    CreateSheetInstance(wire_class, row)->sheet_row = static_cast<std::uint8_t>(row);
  }
  Place(row, 100, 100, 140, 120);
  int a, b, c, d;
  ASSERT_EQ(GetSheetExtents(row, &a, &b, &c, &d, nullptr, false, false, false), 1);
  EXPECT_EQ(a, 90 * U);
  EXPECT_EQ(b, 90 * U);
  EXPECT_EQ(c, 150 * U);
  EXPECT_EQ(d, 130 * U);
}

TEST_F(SheetExtentsTest, LabelsGrowTheSideTheObjectFaces) {
  const int row = Open(kSheetCircuit);
  Place(row, 0, 0, 100, 100);
  services_.label = "AB";
  struct Case {
    int angle, left, top, right, bottom;
  } cases[] = {{0, -10, -10, 110 + 16, 110},
               {90, -10, -10 - 16, 110, 110},
               {180, -10 - 16, -10, 110, 110},
               {270, -10, -10, 110, 110 + 16}};
  for (const Case& c : cases) {
    services_.angle = c.angle;
    int a, b, x, y;
    ASSERT_EQ(GetSheetExtents(row, &a, &b, &x, &y, &FixedWidth, false, false, false), 1);
    EXPECT_EQ(a, c.left * U) << c.angle;
    EXPECT_EQ(b, c.top * U) << c.angle;
    EXPECT_EQ(x, c.right * U) << c.angle;
    EXPECT_EQ(y, c.bottom * U) << c.angle;
  }
}

// Boxes at the ends of int: their margins, labels and the attached object's edges are added
// past int and the area comes back held at its ends, never wrapped to the other side.
TEST_F(SheetExtentsTest, BoxesAtTheEndsOfIntReportAnAreaHeldWithinInt) {
  const int row = Open(kSheetCircuit);
  KbObject* low = PlaceAt(row, INT_MIN, INT_MIN, INT_MIN + U, INT_MIN + U);
  KbObject* far = PlaceAt(0, INT_MAX - U, INT_MAX - U, INT_MAX, INT_MAX);
  int a, b, c, d;
  ASSERT_EQ(GetSheetExtents(row, &a, &b, &c, &d, &FixedWidth, false, false, false), 1);
  EXPECT_EQ(a, INT_MIN);
  EXPECT_EQ(b, INT_MIN);
  EXPECT_EQ(c, INT_MIN + 11 * U);
  EXPECT_EQ(d, INT_MIN + 19 * U);  // a flat drawing's height added below
  // Labelled, attached to the far box: its left and top sides grow.
  services_.label = "AB";
  services_.attached = far;
  ASSERT_EQ(GetSheetExtents(row, &a, &b, &c, &d, &FixedWidth, false, false, false), 1);
  EXPECT_EQ(a, INT_MIN);
  EXPECT_EQ(c, INT_MIN + 11 * U);
  // Both ends on the sheet, each facing every side in turn.
  far->sheet_row = static_cast<std::uint8_t>(row);
  services_.attached = nullptr;
  for (int angle : {0, 90, 180, 270}) {
    services_.angle = angle;
    ASSERT_EQ(GetSheetExtents(row, &a, &b, &c, &d, &FixedWidth, false, false, false), 1);
    EXPECT_EQ(std::vector<int>({a, b, c, d}),
              std::vector<int>({INT_MIN, INT_MIN, INT_MAX, INT_MAX}))
        << angle;
  }
  low->sheet_row = 0;
  services_.angle = 0;
  ASSERT_EQ(GetSheetExtents(row, &a, &b, &c, &d, &FixedWidth, false, false, false), 1);
  EXPECT_EQ(a, INT_MAX - 11 * U);
  EXPECT_EQ(b, INT_MAX - 19 * U);
  EXPECT_EQ(c, INT_MAX);
  EXPECT_EQ(d, INT_MAX);
}

TEST_F(SheetExtentsTest, HiddenLayersHaveNoExtentsAndNoZoom) {
  const int row = Open(kSheetCircuit);
  Place(row, 0, 0, 100, 100);
  services_.layer = 2;
  GetSheetRow(row)->layers = std::make_unique<SheetLayerBlock>();
  GetSheetRow(row)->layers->show_mask = ~(1 << 1);  // layers count from 1
  int a, b, c, d;
  EXPECT_EQ(GetSheetExtents(row, &a, &b, &c, &d, nullptr, false, false, true), 0);
  windows_.windows[row].width = 800 * U;
  windows_.windows[row].height = 600 * U;
  EXPECT_EQ(ZoomSheetToFit(row), 0);
}

TEST_F(SheetExtentsTest, ShiftIntoThePositiveArea) {
  const int row = Open(kSheetCircuit);
  KbObject* o = Place(row, 7, -50, 40, 20);  // extents: left -3 units, top -60 units
  int dx = 1, dy = 1;
  ASSERT_EQ(ShiftSheetIntoPositiveArea(row, &dx, &dy, false), 1);
  EXPECT_EQ(dx, 0);  // (-3 / 5) x 5 + 8 > 0: not shifted in x
  EXPECT_EQ(dy, -60 * U + 8192);
  EXPECT_EQ(o->box[1], -50 * U + 60 * U - 8192);
  EXPECT_EQ(services_.updated, 1);
  services_.pitch = 0;  // a pitch of 0 read from the options file
  EXPECT_EQ(ShiftSheetIntoPositiveArea(row, &dx, &dy, false), 0);
}

TEST_F(SheetExtentsTest, ZoomToFitACircuit) {
  const int row = Open(kSheetCircuit);
  Place(row, 0, 0, 200, 100);  // extents 220 x 120 units
  SheetWindowInfo& w = windows_.windows[row];
  w.width = 600 * U;
  w.height = 600 * U;
  ASSERT_EQ(ZoomSheetToFit(row), 1);
  const double expected = (600.0 * U - 32768) / (220.0 * U + 32768);
  EXPECT_NEAR(w.zoom, static_cast<int>(expected * 100) * 0.01, 1e-9);
  EXPECT_EQ(GetSheetRow(row)->previous_scale, 1.0);
  const double first = w.zoom;
  ASSERT_EQ(ZoomSheetToFit(row), 1);  // fitting again keeps the fit
  EXPECT_EQ(w.zoom, first);
  // A window narrower than the margins keeps its view: never a zero or negative zoom.
  w.zoom = 1.0;
  w.width = 20 * U;
  EXPECT_EQ(ZoomSheetToFit(row), 0);
  EXPECT_EQ(w.zoom, 1.0);
}

TEST_F(SheetExtentsTest, ZoomToFitALibrary) {
  const int row = Open(kSheetLibrary);
  SheetWindowInfo& w = windows_.windows[row];
  w.width = 400 * U;
  w.height = 300 * U;
  EXPECT_EQ(ZoomSheetToFit(row), 0);         // no symbols
  KbObject* flat = Place(row, 0, 0, 50, 0);  // no area: nothing to divide by
  EXPECT_EQ(ZoomSheetToFit(row), 0);
  flat->box[3] = 10 * U;
  flat->box[2] = 5000 * U;  // one very wide symbol still gets a column
  ASSERT_EQ(ZoomSheetToFit(row), 1);
  EXPECT_GT(w.zoom, 0.0);
  const double kept = w.zoom;
  ASSERT_EQ(ZoomSheetToFit(row), 1);  // the fit equals the current zoom: the view stays
  EXPECT_EQ(w.zoom, kept);
}

TEST_F(SheetExtentsTest, OtherSheetKinds) {
  const int picture = Open(kSheetPicture);
  int a, b, c, d;
  EXPECT_EQ(GetSheetExtents(picture, &a, &b, &c, &d, nullptr, false, false, false), 0);
  windows_.windows[picture].width = 400 * U;
  windows_.windows[picture].height = 300 * U;
  windows_.windows[picture].zoom = 2.0;
  ASSERT_EQ(ZoomSheetToFit(picture), 1);
  EXPECT_EQ(windows_.windows[picture].zoom, 1.0);
}
