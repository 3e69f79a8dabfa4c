#include "kb/symbol_frame.h"

#include "kb/objects.h"
#include "kb/kb_value.h"
#include "tests/kb_geometry/geometry_fixture.h"

namespace {

class SymbolFrameTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrPressureDisplayKindClass)),
         "OCO(DXF [rechteck])", "OCO(CylDXF [DXF])"});
  }
  KbObject* Display(const char* name, int x, int y) {
    return Place(name, StrText(names::kStrPressureDisplayKindClass), x * U, y * U, (x + 20) * U,
                 (y + 20) * U);
  }
  static Box BoxOf(const KbObject* o) { return {o->box[0], o->box[1], o->box[2], o->box[3]}; }
};

// Seated, the display takes the port's corner and remembers it; a turn in place keeps the seat,
// a move away frees it, and a deleted port is no seat.
TEST_F(SymbolFrameTest, ASeatHoldsUntilTheObjectMovesAwayOrThePortGoes) {
  Component("v", 100, 100, 140, 120);
  KbObject* port = PortAt("p", "v", 100, 104);
  KbObject* display = Display("d", 0, 0);
  EXPECT_EQ(SymbolFrameObject(display), nullptr);
  SeatOnObject(display, port);
  EXPECT_EQ(BoxOf(display), UnitBox(100, 104, 120, 124));
  EXPECT_EQ(SymbolFrameObject(display), port);
  MoveObject(display, kRow, 0, 0, 0);
  EXPECT_EQ(SymbolFrameObject(display), port);
  MoveObject(display, kRow, 4 * U, 0, 0);
  EXPECT_EQ(SymbolFrameObject(display), nullptr);

  SeatOnObject(display, port);
  ASSERT_EQ(SymbolFrameObject(display), port);
  DeleteObject(port);
  EXPECT_EQ(SymbolFrameObject(display), nullptr);
  // An object never sits on itself.
  kb::SetSlot(display, StrText(names::kStrSymbolFrameSlot), display);
  EXPECT_EQ(SymbolFrameObject(display), nullptr);
}

}  // namespace
