// Reading knowledge-base files: the loader's own lines, lists started afresh, over-long lines
// and the position order it leaves the object table in.
#include <string>
#include <vector>

#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "tests/sheets/kb_files/kb_file_fixture.h"

namespace {

class KbFileLoaderTest : public KbFileTest {};

struct GeometryCase {
  const char* line;
  int expected_x1;
};

// The plain commands scale small values by 1024 and the ones ending in U take the number as it
// stands. So 500 becomes 500 * 1024 = 512000 and -2 becomes -2048, but 1024 is kept. -3000000
// would scale to -3072000000, which does not fit an int, so the line changes nothing; the same
// goes for 4294967296 and for a missing number.
TEST_F(KbFileLoaderTest, GeometryLinesScaleOlderGridUnits) {
  const GeometryCase cases[] = {
      {"KBX1(a 500)", 512000}, {"KBX1(a 1024)", 1024},     {"KBX1(a 0)", 0},
      {"KBX1(a -2)", -2048},   {"KBX1U(a 500)", 500},      {"KBX1U(a -2048)", -2048},
      {"KBX1(a -3000000)", 7}, {"KBX1U(a 4294967296)", 7}, {"KBX1(a)", 7},
  };
  for (const GeometryCase& c : cases) {
    SCOPED_TRACE(c.line);
    KbObject* a = CreateObject("a", nullptr);
    // A value no valid case produces, so a rejected line can be told from one that stored 0.
    a->box[0] = 7;
    EXPECT_EQ(Load(0, {c.line}), 1);
    EXPECT_EQ(a->box[0], c.expected_x1);
  }
}

// The row handed to the loader wins over the 0 in the file, for a class and an instance alike. A
// sheet line for an unknown object is passed over and creates nothing.
TEST_F(KbFileLoaderTest, SheetLineTakesTheLoadingRow) {
  const std::vector<std::string> lines = {"OCO(valve [])", "KBSHEET(valve 0)", "OCI(v1 [valve])",
                                          "KBSHEET(v1 0)", "KBSHEET(nobody 0)"};
  EXPECT_EQ(Load(4, lines), 1);
  EXPECT_EQ(FindObject("valve")->sheet_row, 4);
  EXPECT_EQ(FindObject("v1")->sheet_row, 4);
  EXPECT_EQ(FindObject("nobody"), nullptr);
}

TEST_F(KbFileLoaderTest, FirstAddValueLineOfALoadStartsTheList) {
  KbObject* base = CreateObject("base", nullptr);
  kb::AppendSlot(base, "items", 1);
  const char* parents[] = {"base", ""};
  KbObject* kid = CreateObject("kid", parents);
  const std::vector<std::string> lines = {"OAV(kid items SET INT 5)", "OAV(kid items SET INT 6)"};
  // The second load finds 5 and 6 already stored. It must end with two values again, not four,
  // because the first OAV line of each load empties the list before adding.
  for (int load = 0; load < 2; ++load) {
    EXPECT_EQ(Load(0, lines), 1);
    EXPECT_EQ(GetSlotValueCount(kid, "items"), 2);
    EXPECT_EQ(kb::ReadSlotElement<int>(kid, "items", 0), 5);
    EXPECT_EQ(kb::ReadSlotElement<int>(kid, "items", 1), 6);
  }
  // The class keeps its own.
  EXPECT_EQ(GetSlotValueCount(base, "items"), 1);
}

TEST_F(KbFileLoaderTest, OverLongLineIsSkippedWhole) {
  // Its tail, past the limit, would be a command of its own if the line were cut.
  std::string line =
      "OSV(a caption STRING " + std::string(kKbFileLineLimit, 'x') + " OSV(a hit INT 1)";
  KbObject* a = CreateObject("a", nullptr);
  // The second line proves that skipping stops at the newline and that the load goes on and
  // succeeds.
  EXPECT_EQ(Load(0, {line, "OSV(a after INT 2)"}), 1);
  EXPECT_FALSE(kb::ReadSlot<int>(a, "hit").has_value());
  EXPECT_FALSE(kb::ReadSlot<const char*>(a, "caption").has_value());
  EXPECT_EQ(kb::ReadSlot<int>(a, "after"), 2);
  // A line of exactly the limit is read.
  const std::string fitting = "OSV(a fits STRING " + std::string(kKbFileLineLimit - 19, 'y') + ")";
  ASSERT_EQ(fitting.size(), static_cast<std::size_t>(kKbFileLineLimit));
  EXPECT_EQ(Load(0, {fitting}), 1);
  EXPECT_EQ(std::string(kb::ReadSlot<const char*>(a, "fits").value_or("")).size(),
            static_cast<std::size_t>(kKbFileLineLimit - 19));
}

TEST_F(KbFileLoaderTest, ClassMadeUnderRootByAValueLineTakesItsParents) {
  CreateObject("rechteck", nullptr);
  // DXF does not exist yet, so this command creates it directly under the root, the state the OCO
  // line then has to correct.
  ExecuteKbCommand("OSFV(DXF dsd_prim_list editable BOOLEAN TRUE)");
  ASSERT_EQ(FindObject("DXF")->parents[0], KbRoot());
  EXPECT_EQ(Load(0, {"OCO(DXF [rechteck])"}), 1);
  KbObject* dxf = FindObject("DXF");
  ASSERT_EQ(dxf->parent_count, 1);
  EXPECT_STREQ(dxf->parents[0]->name, "rechteck");
  EXPECT_EQ(IsInstanceOf(dxf, "rechteck"), 1);
  // One that already has parents keeps them.
  EXPECT_EQ(Load(0, {"OCO(DXF [other])"}), 1);
  EXPECT_STREQ(FindObject("DXF")->parents[0]->name, "rechteck");
}

// The vertical position decides first, in bands of 30, and the horizontal one in steps of 60
// within a band. So a comes after b, step 10 against step 1, although b lies lower, and c comes
// after both in spite of its x of 0.
TEST(CompareObjectsByPosition, BandsOfThirtyThenStepsOfSixty) {
  KbObject a{}, b{}, c{}, d{};
  a.box[0] = 600, a.box[1] = 0;  // band 0, step 10
  b.box[0] = 60, b.box[1] = 29;  // band 0, step 1
  c.box[0] = 0, c.box[1] = 30;   // band 1
  d.box[0] = 2147483647, d.box[1] = 2147483647;
  EXPECT_GT(CompareObjectsByPosition(&a, &b), 0);
  EXPECT_LT(CompareObjectsByPosition(&b, &a), 0);
  EXPECT_LT(CompareObjectsByPosition(&a, &c), 0);
  EXPECT_LT(CompareObjectsByPosition(&b, &c), 0);
  EXPECT_EQ(CompareObjectsByPosition(&a, &a), 0);
  // No overflow at the ends of the range.
  KbObject e{};
  // The smallest int is spelled as a subtraction because 2147483648 is no int literal. Subtracting
  // such raw coordinates from each other would overflow and could turn the order round.
  e.box[0] = -2147483647 - 1, e.box[1] = -2147483647 - 1;
  EXPECT_LT(CompareObjectsByPosition(&e, &d), 0);
}

TEST_F(KbFileLoaderTest, KnowledgeBaseLoadSortsTheTableByPosition) {
  const std::vector<std::string> lines = {
      "OCO(far [])",   "KBX1U(far 0)",     "KBY1U(far 30)",  "KBX2(far 2048)",   "KBY2(far 2048)",
      "OCO(right [])", "KBX1U(right 600)", "KBY1U(right 0)", "KBX2(right 2048)", "KBY2(right 2048)",
      "OCO(left [])",  "KBX1U(left 60)",   "KBY1U(left 29)", "KBX2(left 2048)",  "KBY2(left 2048)",
  };
  // The file lists far, right, left. Sorting puts left (band 0, step 1) before right (band 0, step
  // 10), and far last, its y of 30 being in band 1.
  EXPECT_EQ(Load(0, lines), 1);
  std::vector<std::string> order;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    order.push_back(ObjectTableEntry(i)->name);
    // Looking an object up must give its index after the sort, not the one it had when it was
    // created.
    EXPECT_EQ(LocateObject(ObjectTableEntry(i)), i);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"left", "right", "far"}));
}

}  // namespace
