// A resize drag keeps an object at its least size: the edge being dragged is held back, the
// other stays where it is; a state-diagram frame keeps room for its axes and one row.
#include <gtest/gtest.h>

#include "app/program/program_pointer_actions.h"
#include "kb/objects.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"

namespace {

constexpr int U = 1024;

class ResizeClampTest : public CircuitLinksTest {
 protected:
  void SetUp() override {
    CircuitLinksTest::SetUp();
    Run({"OCO(CAD_RECT [])", "OCO(DIAGRAM [CAD_RECT])"});
  }
  int Index(const char* name) { return LocateObject(Obj(name)); }
  ProgramPointerActions actions_;
};

TEST_F(ResizeClampTest, TheDraggedEdgeIsHeldAtTheLeastSize) {
  Place("box", "rechteck", 100 * U, 100 * U, 140 * U, 130 * U);
  Place("frame", "DIAGRAM", 100 * U, 100 * U, 400 * U, 200 * U);
  struct Case {
    const char* object;
    platform::Rect dragged;
    platform::Rect kept;
  };
  const Case cases[] = {
      // The right and bottom edges dragged past the left and top ones: held 2 units on.
      {"box", {100 * U, 100 * U, 90 * U, 95 * U}, {100 * U, 100 * U, 102 * U, 102 * U}},
      // The left and top edges dragged past the right and bottom ones: held 2 units before.
      {"box", {150 * U, 140 * U, 140 * U, 130 * U}, {138 * U, 128 * U, 140 * U, 130 * U}},
      // A size above the least passes unchanged.
      {"box", {100 * U, 100 * U, 120 * U, 110 * U}, {100 * U, 100 * U, 120 * U, 110 * U}},
      // A diagram frame keeps 200 x 50 grid units.
      {"frame", {100 * U, 100 * U, 150 * U, 120 * U}, {100 * U, 100 * U, 300 * U, 150 * U}},
      {"frame", {350 * U, 180 * U, 400 * U, 200 * U}, {200 * U, 150 * U, 400 * U, 200 * U}},
  };
  for (const Case& c : cases) {
    const platform::Rect r = actions_.ClampDragRectangle(kRow, Index(c.object), c.dragged);
    EXPECT_EQ(r.left, c.kept.left) << c.object << " " << c.dragged.left;
    EXPECT_EQ(r.top, c.kept.top) << c.object << " " << c.dragged.left;
    EXPECT_EQ(r.right, c.kept.right) << c.object << " " << c.dragged.left;
    EXPECT_EQ(r.bottom, c.kept.bottom) << c.object << " " << c.dragged.left;
  }
}

TEST_F(ResizeClampTest, AnUnknownObjectKeepsTheDraggedBox) {
  const platform::Rect box{1, 2, 3, 4};
  const platform::Rect r = actions_.ClampDragRectangle(kRow, 99999, box);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.bottom, 4);
}

}  // namespace
