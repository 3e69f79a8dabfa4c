/*
 * Aligns switches and a sensor rail with the nearest cylinder on the sheet and checks the score,
 * the resulting box and the link left behind. A cylinder's placement facets supply the length and
 * side that an aligned object takes on. The link lives in a slot of the attached object; alignment
 * sets or clears it, the walk over a cylinder's attached objects relies on it, and moving the
 * cylinder removes it.
 */
#include <string>

#include "kb/cylinders.h"
#include "tests/kb_geometry/geometry_fixture.h"

namespace {

class CylindersTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrCylinderClass)),
         Format("OCO(%s [rechteck])", StrText(names::kStrSixLabelClass))});
  }
  // A cylinder with box (x1,y1)-(x2,y2) units, orientation, L 60, E 0, side 1, reach 0.
  KbObject* Cylinder(const char* name, int x1, int y1, int x2, int y2, int angle = 0) {
    KbObject* c = Place(name, StrText(names::kStrCylinderClass), x1 * U, y1 * U, x2 * U, y2 * U);
    kb::SetSlot(c, SymText(names::kSymAngle), angle);
    const char* slot = StrText(names::kStrCylinderPlacementSlot);
    kb::SetFacet(c, slot, StrText(names::kStrPlacementLengthFacet), 60);
    kb::SetFacet(c, slot, StrText(names::kStrPlacementEndOffsetFacet), 0);
    kb::SetFacet(c, slot, StrText(names::kStrPlacementSideFacet), 1);
    kb::SetFacet(c, slot, StrText(names::kStrPlacementReachFacet), 0);
    return c;
  }
  // Sets no orientation or placement values, so a length or turn found afterwards came from the
  // alignment.
  KbObject* Switch(const char* name, int x1, int y1, int x2, int y2) {
    return Place(name, StrText(names::kStrSixLabelClass), x1 * U, y1 * U, x2 * U, y2 * U);
  }
  KbObject* AttachedTo(KbObject* o) {
    return kb::SlotObject(o, StrText(names::kStrAttachmentSlot));
  }
  static Box BoxOf(const KbObject* o) { return {o->box[0], o->box[1], o->box[2], o->box[3]}; }
};

TEST_F(CylindersTest, AttachesBesideTheCylinderAndTakesItsLength) {
  KbObject* cylinder = Cylinder("cyl", 100, 200, 300, 240);
  KbObject* s = Switch("s", 150, 150, 170, 160);
  // The middles lie at x 160 and 200, and the switch's lower edge at 160 is 40 above the
  // cylinder's top at 200, so the score is 40 x 40 + 40 x 40 = 3200.
  EXPECT_EQ(CylinderDistance(cylinder, 150 * U, 150 * U, 20 * U, 10 * U), 3200);
  EXPECT_EQ(AlignWithNearestCylinder(kRow, s), cylinder);
  // The new length 60 is centred on the cylinder's middle at x 200, giving 170 to 230. The height
  // of 10 is kept, and the lower edge ends 18 units above the cylinder.
  EXPECT_EQ(BoxOf(s), UnitBox(170, 172, 230, 182));
  EXPECT_EQ(AttachedTo(s), cylinder);
  // Aligned again while in reach it stays where it is.
  EXPECT_EQ(AlignWithNearestCylinder(kRow, s), cylinder);
  EXPECT_EQ(BoxOf(s), UnitBox(170, 172, 230, 182));
  EXPECT_EQ(FindNextAttachedObject(kRow, cylinder, 0), s);
  EXPECT_EQ(FindNextAttachedObject(kRow, cylinder, 1), nullptr);
}

// A sensor rail read from a file has no link to its cylinder (the file keeps none); once the
// painter has aligned it, the cylinder's walk finds it like the marks its button makes.
TEST_F(CylindersTest, AnAlignedSensorRailIsFoundOnItsCylinder) {
  Run({Format("OCO(%s [rechteck])", StrText(names::kStrSensorRailClass))});
  KbObject* cylinder = Cylinder("cyl", 40, 10, 100, 30);
  // Both middles are at x 70 and the gap is 22 units, a score of 484, well within reach.
  KbObject* rail =
      Place("rail", StrText(names::kStrSensorRailClass), 40 * U, -18 * U, 100 * U, -12 * U);
  EXPECT_TRUE(IsAttachableObject(rail));
  // Being of an attachable class is not enough: without the link the walk finds nothing.
  EXPECT_EQ(FindNextAttachedObject(kRow, cylinder, 0), nullptr);
  EXPECT_EQ(AlignWithNearestCylinder(kRow, rail), cylinder);
  EXPECT_EQ(FindNextAttachedObject(kRow, cylinder, 0), rail);
  EXPECT_EQ(FindNextAttachedObject(kRow, cylinder, 1), nullptr);
}

TEST_F(CylindersTest, ReachEndsAtTenThousandSquareUnits) {
  KbObject* cylinder = Cylinder("cyl", 100, 200, 300, 240);
  // Above the cylinder's middle: pair 3 is (0, distance).
  struct Case {
    int distance;
    bool attaches;
  };
  // The limit itself is out of reach: 99 squared is 9801 and attaches, 100 squared is 10000 and
  // does not.
  for (const Case& c : {Case{99, true}, Case{100, false}}) {
    SCOPED_TRACE(c.distance);
    const std::string name = Format("s%d", c.distance);
    KbObject* s = Switch(name.c_str(), 190, 190 - c.distance, 210, 200 - c.distance);
    EXPECT_EQ(CylinderDistance(cylinder, s->box[0], s->box[1], 20 * U, 10 * U),
              c.distance * c.distance);
    EXPECT_EQ(AlignWithNearestCylinder(kRow, s), c.attaches ? cylinder : nullptr);
    if (!c.attaches) {
      // Even without a cylinder the switch is given the length 60. It grows from its left edge,
      // 190 to 250, and is not moved.
      EXPECT_EQ(BoxOf(s), UnitBox(190, 90, 250, 100));
      EXPECT_EQ(AttachedTo(s), nullptr);
    }
  }
  // Out of reach and already 60 units long: left as it is.
  KbObject* long_one = Switch("long", 0, 0, 60, 10);
  EXPECT_EQ(AlignWithNearestCylinder(kRow, long_one), nullptr);
  EXPECT_EQ(BoxOf(long_one), UnitBox(0, 0, 60, 10));
}

TEST_F(CylindersTest, EqualScoresGoToTheFirstInTableAndOddTurnsAreSkipped) {
  // Made before the others and with the lowest score, so it would win on both counts if its turn
  // of 45 did not rule it out.
  KbObject* crooked = Cylinder("crooked", 150, 150, 170, 160, 45);  // "other" row scores 0
  KbObject* first = Cylinder("first", 100, 200, 300, 240);
  Cylinder("second", 100, 200, 300, 240);
  KbObject* s = Switch("s", 150, 150, 170, 160);
  EXPECT_EQ(CylinderDistance(crooked, 0, 0, 0, 0), 0);
  EXPECT_EQ(AlignWithNearestCylinder(kRow, s), first);
}

TEST_F(CylindersTest, TurnsTheObjectToTheCylinderAtMostThreeTimes) {
  Cylinder("cyl", 100, 200, 300, 240, 270);
  KbObject* s = Switch("s", 310, 200, 320, 220);
  // An orientation off the quarter turns never meets the cylinder's: the turns stop.
  kb::SetSlot(s, SymText(names::kSymAngle), 45);
  // It still attaches although the two orientations differ; the limit on turns is what ends the
  // loop.
  EXPECT_NE(AlignWithNearestCylinder(kRow, s), nullptr);
  KbObject* t = Switch("t", 310, 200, 320, 220);
  EXPECT_NE(AlignWithNearestCylinder(kRow, t), nullptr);
  // No orientation was set on t, and by quarter turns 270 is at most three steps away from 0.
  EXPECT_EQ(kb::ReadSlot<int>(t, SymText(names::kSymAngle)), 270);
}

TEST_F(CylindersTest, FarCoordinatesDoNotOverflowTheScore) {
  KbObject* cylinder = Cylinder("cyl", 0, 0, 10, 10);
  // The two x values are now 4294967294 apart, more than an int can hold, so the score has to stop
  // at the largest int instead of wrapping to a small or negative one that would look near.
  cylinder->box[0] = -2147483647;
  EXPECT_EQ(CylinderDistance(cylinder, 2147483647, 2147483647, 0, 0), 2147483647);
}

TEST_F(CylindersTest, AnAttachmentNamingNoCylinderIsDropped) {
  KbObject* s = Switch("s", 0, 0, 20, 10);
  KbObject* other = Switch("other", 500, 500, 520, 510);
  // The link is set by hand to another switch. With no cylinder on the sheet to replace it,
  // alignment must clear it and not leave it standing.
  kb::SetSlot(s, StrText(names::kStrAttachmentSlot), other);
  EXPECT_EQ(AlignWithNearestCylinder(kRow, s), nullptr);
  EXPECT_EQ(AttachedTo(s), nullptr);
  EXPECT_EQ(FindNextAttachedObject(kRow, nullptr, 0), nullptr);
}

TEST_F(CylindersTest, MovingACylinderReleasesItsAttachedObjects) {
  KbObject* cylinder = Cylinder("cyl", 100, 200, 300, 240);
  KbObject* s = Switch("s", 150, 150, 170, 160);
  ASSERT_EQ(AlignWithNearestCylinder(kRow, s), cylinder);
  // One unit leaves the switch well within reach, so it is the move itself, not the distance, that
  // breaks the link.
  MoveObject(cylinder, kRow, U, 0, 0);
  EXPECT_EQ(AttachedTo(s), nullptr);
}

}  // namespace
