// The program's sheet-extents services on a small wired sheet: the shift back into the positive
// area moves the components and the wire between them by one offset, so the wire still ends at
// the ports; a designation counts on the side the component faces.
#include <climits>

#include <gtest/gtest.h>

#include "app/program/program_sheet_extents.h"
#include "kb/draw_primitive.h"
#include "kb/line_geometry.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"

namespace {

constexpr int U = 1024;

class ProgramSheetExtentsTest : public CircuitLinksTest {
 protected:
  void SetUp() override {
    CircuitLinksTest::SetUp();
    // Framed symbols are drawn as rectangles; the move reads that.
    Run(Format("OSV(rechteck %s INT %d)", SymText(names::kSymDrawType),
               static_cast<int>(DrawPrimitiveType::kRectangle)));
    ResetSheetTable(&windows_);
    SetSheetExtentsServices(&services_);
    row_ = OpenSheet("/tmp/wired.ct", kSheetCircuit, 0, 0, 300, 200, 5, 5, 1.0, 0, 0, 0);
    ASSERT_GT(row_, 0);
  }
  void TearDown() override {
    SetSheetExtentsServices(nullptr);
    ResetSheetTable();
    CircuitLinksTest::TearDown();
  }
  // Two valves left of the origin, each with one port, wired by a line that `a_1` holds.
  void PlaceWiredPair() {
    Place("a", "Valve", -200 * U, 20 * U, -160 * U, 60 * U, row_);
    Place("b", "Valve", -100 * U, 20 * U, -60 * U, 60 * U, row_);
    PlacePort("a_1", "a", -155 * U, 40 * U, "PConnection", row_);
    PlacePort("b_1", "b", -105 * U, 40 * U, "PConnection", row_);
    Wire("w", "a_1", "b_1",
         {{-155 * U, 40 * U, -130 * U, 40 * U}, {-130 * U, 40 * U, -105 * U, 40 * U}});
    FindObject("w")->sheet_row = static_cast<std::uint8_t>(row_);
  }
  sheets::testing::FakeSheetWindows windows_;
  ProgramSheetExtentsServices services_;
  int row_ = 0;
};

TEST_F(ProgramSheetExtentsTest, TheWireMovesWithTheComponentsIntoThePositiveArea) {
  PlaceWiredPair();
  const int a_left = Obj("a")->box[0];
  int dx = 0, dy = 0;
  ASSERT_EQ(ShiftSheetIntoPositiveArea(row_, &dx, &dy, false), 1);
  ASSERT_LT(dx, 0);
  EXPECT_EQ(Obj("a")->box[0], a_left - dx);
  const std::vector<LineSegment> line = ReadLineGeometry(Obj("a_1"));
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line.front().x1, PortPoint(Obj("a_1")).x);
  EXPECT_EQ(line.back().x2, PortPoint(Obj("b_1")).x);
  EXPECT_EQ(line.front().y1, PortPoint(Obj("a_1")).y);
  EXPECT_GE(std::min(Obj("a")->box[0], Obj("a")->box[2]), 0);
}

TEST_F(ProgramSheetExtentsTest, ADesignationCountsOnTheSideTheComponentFaces) {
  KbObject* a = Place("a", "Valve", 100 * U, 100 * U, 140 * U, 140 * U, row_);
  int plain[4];
  ASSERT_EQ(GetSheetExtents(row_, &plain[0], &plain[1], &plain[2], &plain[3], services_.label_width,
                            false, false, false),
            1);
  kb::SetSlot(a, StrText(names::kStrDesignationSlot), std::string("1V1"));
  for (const auto& [angle, side] : {std::pair{0, 2}, {90, 1}, {180, 0}, {270, 3}}) {
    kb::SetSlot(a, SymText(names::kSymAngle), angle);
    int labelled[4];
    ASSERT_EQ(GetSheetExtents(row_, &labelled[0], &labelled[1], &labelled[2], &labelled[3],
                              services_.label_width, false, false, false),
              1);
    for (int i = 0; i < 4; ++i) {
      if (i == side)
        EXPECT_GT(std::abs(labelled[i] - plain[i]), 4 * U) << angle << " side " << i;
      else
        EXPECT_EQ(labelled[i], plain[i]) << angle << " side " << i;
    }
  }
}

}  // namespace
