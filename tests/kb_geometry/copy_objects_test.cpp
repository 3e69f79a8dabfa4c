/*
 * Copies objects onto a sheet and compares each copy with its source, covering what is refused and
 * how size, ports and state carry over. Set-up registers the classes and selects file mode 0
 * before a test makes its objects; one test changes to mode 1, where a copy is made by a command.
 * Pumps built by the helper bring their own port definitions and ports, which the copy must
 * reproduce as new objects.
 */
#include <string>

#include "kb/copy_objects.h"
#include "kb/ports.h"
#include "tests/kb_geometry/geometry_fixture.h"

namespace {

class CopyObjectsTest : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    SetKbFileMode(0);
    // The copyable class comes first because the second command names it as Pump's parent.
    Run({Format("OCO(%s [rechteck])", StrText(names::kStrCopyableClass)),
         Format("OCO(Pump [%s])", StrText(names::kStrCopyableClass))});
  }
  // A pump with two port definitions and its two ports placed for its orientation.
  KbObject* Pump(const char* name, int angle) {
    KbObject* pump = Place(name, "Pump", 0, 0, 40 * U, 20 * U);
    kb::SetSlot(pump, SymText(names::kSymAngle), angle);
    // The second offset is uneven on both axes, so a port turned the wrong way or swapped with the
    // other lands somewhere else.
    const int offsets[2][2] = {{20 * U, 0}, {-20 * U, 5 * U}};
    for (int i = 0; i < 2; ++i) {
      // A definition and its gate slot share a number; PortOf finds the placed port by that number
      // on the source and on the copy.
      const std::string def = Format("pdef%d", i + 1);
      kb::SetFacet(pump, def.c_str(), StrText(names::kStrPortKindFacet), 6);
      kb::SetFacet(pump, def.c_str(), SymText(names::kSymXFacet), offsets[i][0]);
      kb::SetFacet(pump, def.c_str(), SymText(names::kSymYFacet), offsets[i][1]);
      const std::string port_name = Format("%s_p%d", name, i + 1);
      KbObject* port =
          CreatePort(pump, kRow, 0, 0, offsets[i][0], offsets[i][1], 6, port_name.c_str());
      kb::SetSlot(pump, Format("gate%d", i + 1).c_str(), port);
    }
    return pump;
  }
  KbObject* PortOf(KbObject* o, int i) { return kb::SlotObject(o, Format("gate%d", i).c_str()); }
};

TEST_F(CopyObjectsTest, APortOrALineIsNotCopied) {
  KbObject* pump = Pump("pump", 0);
  // Counted after the pump and its ports exist. Of the objects made below, just the segment and
  // the valve may add to it, so a refused copy must leave nothing behind.
  const int objects = ObjectTableCount();
  EXPECT_EQ(CopyObjectToSheet(PortOf(pump, 1), kRow, 0, 0), nullptr);
  EXPECT_EQ(CopyObjectToSheet(Place("seg", "Leitung", 0, 0, U, 0), kRow, 0, 0), nullptr);
  EXPECT_EQ(CopyObjectToSheet(Component("valve", 0, 0, 10, 10), kRow, 0, 0), nullptr);
  // Set on a pump, whose class is copyable, so the slot alone is the reason for this refusal.
  Run(Format("OSV(pump %s INT 1)", StrText(names::kStrNoCopySlot)));
  EXPECT_EQ(CopyObjectToSheet(pump, kRow, 0, 0), nullptr);
  EXPECT_EQ(ObjectTableCount(), objects + 2);  // the segment and the valve made here
}

TEST_F(CopyObjectsTest, TheScaleSetsTheCopysSize) {
  struct Case {
    int scale, width;
  };
  // Scale 50 turns a width of 20480 into 40962, two more than exact doubling, while scale 0 leaves
  // the width as it is.
  for (const Case& c : {Case{50, 40962}, Case{0, 20480}}) {
    SCOPED_TRACE(c.scale);
    KbObject* source = Place(Format("src%d", c.scale).c_str(), "Pump", 0, 0, 20480, 10240);
    kb::SetSlot(source, StrText(names::kStrScaleSlot), c.scale);
    KbObject* copy = CopyObjectToSheet(source, kRow, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->box[2] - copy->box[0], c.width);
    EXPECT_TRUE(IsInstanceOf(copy, "Pump"));
  }
}

TEST_F(CopyObjectsTest, PortsOfATurnedComponentKeepTheirPlaces) {
  for (int angle : {0, 90, 180, 270}) {
    SCOPED_TRACE(angle);
    KbObject* pump = Pump(Format("pump%d", angle).c_str(), angle);
    KbObject* copy = CopyObjectToSheet(pump, kRow, 30 * U, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(kb::ReadSlot<int>(copy, SymText(names::kSymAngle)), angle);
    EXPECT_EQ(copy->sheet_row, kRow);
    for (int i = 1; i <= 2; ++i) {
      KbObject* original = PortOf(pump, i);
      KbObject* fresh = PortOf(copy, i);
      ASSERT_NE(fresh, nullptr);
      // Compared with the source's port and not with the offsets, so one expectation serves all
      // four orientations: the copy is shifted by 30 units in x and by nothing in y.
      EXPECT_EQ(fresh->box[0], original->box[0] + 30 * U) << i;
      EXPECT_EQ(fresh->box[1], original->box[1]) << i;
    }
  }
  EXPECT_FALSE(host_.touched_sheets.empty());
}

TEST_F(CopyObjectsTest, ListedStateSlotsAreCopied) {
  KbObject* pump = Pump("pump", 0);
  // The list names just mode, yet mode_set is expected on the copy as well.
  Run({Format("OAV(pump %s SET SYMBOL mode)", SymText(names::kSymStateList1)),
       "OSV(pump mode SYMBOL on)", "OSV(pump mode_set BOOLEAN TRUE)"});
  KbObject* copy = CopyObjectToSheet(pump, kRow, 0, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(kb::SlotText(copy, "mode"), "on");
  EXPECT_EQ(kb::ReadSlot<bool>(copy, "mode_set"), true);
}

TEST_F(CopyObjectsTest, WhileTheKnowledgeBaseLoadsCopiesGoThroughACommand) {
  SetKbFileMode(1);
  KbObject* pump = Pump("pump", 0);
  Run(Format("OSV(pump %s STRING pumpsym)", SymText(names::kSymSymbolName)));
  KbObject* copy = CopyObjectToSheet(pump, kRow, 0, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(IsInstanceOf(copy, StrText(names::kStrCopyableClass)));
  EXPECT_STREQ(kb::SlotText(copy, SymText(names::kSymSymbolName)), "pumpsym");
  // The row is read from a slot here, not from the sheet_row field that the turned pumps are
  // checked by.
  EXPECT_EQ(kb::ReadSlot<int>(copy, StrText(names::kStrSheetRowSlot)), kRow);
}

}  // namespace
