#include <algorithm>
#include <cstdio>
#include <vector>

#include "kb/labels.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"

namespace {

class LabelsTest : public CircuitTest {
 protected:
  void SetUp() override {
    CircuitTest::SetUp();
    Run({"OCO(valve [rechteck])", "OCO(" + Str(names::kStrSixLabelClass) + " [rechteck])"});
    asker_ = Place("asker", "valve", 1);
    Run({"OSV(asker " + Sym(names::kSymOwnNumber) + " INT 9)",
         "OSV(asker " + Sym(names::kSymTag) + " STRING K1)"});
  }

  KbObject* Tagged(const std::string& name, const std::string& label, int sheet = 1) {
    KbObject* object = Place(name, "valve", sheet);
    Run({"OSV(" + name + " " + Sym(names::kSymTag) + " STRING " + label + ")"});
    return object;
  }

  static std::vector<std::string> Names(KbObject** found) {
    std::vector<std::string> names;
    for (; *found; ++found) names.push_back((*found)->name);
    return names;
  }

  KbObject* asker_ = nullptr;
};

TEST_F(LabelsTest, FindsTaggedObjectsOfTheSheetOnly) {
  Tagged("a", "K1");
  Tagged("b", "k1");  // labels compare without case
  Tagged("c", "K2");
  Tagged("d", "K1", 2);
  Tagged("internal", "K1")->mark = 4;
  Run({"OCO(pump [])", "OCI(loose [pump])", "OSV(loose " + Sym(names::kSymTag) + " STRING K1)"});
  FindObject("loose")->sheet_row = 1;  // not a framed object
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", asker_, 0)), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Names(FindObjectsWithLabel(2, "K1", asker_, 0)), (std::vector<std::string>{"d"}));
  // The asker itself is left out even though it carries the label.
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", nullptr, 0)),
            (std::vector<std::string>{"asker", "a", "b"}));
  // The search starts at the table index given.
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", asker_, LocateObject(FindObject("b")))),
            (std::vector<std::string>{"b"}));
}

TEST_F(LabelsTest, ExclusionListHoldingTheAskersNumberHidesTheObject) {
  const std::string exclude = Sym(names::kSymExcludeList);
  struct Case {
    std::vector<int> list;
    bool found;
  };
  const Case cases[] = {
      {{}, true}, {{9}, false}, {{3, 9}, false}, {{3, 0, 9}, true}, {{-1, 9}, true}, {{8}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string name = "x" + std::to_string(n++);
    Tagged(name, "K1");
    for (int v : c.list) Run({"OAV(" + name + " " + exclude + " 0 INT " + std::to_string(v) + ")"});
    const std::vector<std::string> found = Names(FindObjectsWithLabel(1, "K1", asker_, 0));
    EXPECT_EQ(std::count(found.begin(), found.end(), name), c.found ? 1 : 0) << name;
    Run({"ODO(" + name + ")"});
  }
}

TEST_F(LabelsTest, SixLabelObjectsAreSearchedByEveryLabel) {
  const std::string six = Str(names::kStrSixLabelClass);
  auto slot = [](int i) {
    char name[64];
    std::snprintf(name, sizeof name, names::StringTableText(names::kStrLabelSlotFormat), i);
    return std::string(name);
  };
  Place("s1", six, 1);
  Place("s2", six, 1);
  Run({"OSV(s1 " + slot(0) + " STRING X)", "OSV(s1 " + slot(5) + " STRING K1)",
       "OSV(s2 " + slot(2) + " STRING K1)", "OSV(s2 " + Sym(names::kSymExcludeList) + " INT 9)"});
  // A tag on a six-label object does not count.
  Run({"OSV(s2 " + Sym(names::kSymTag) + " STRING K7)"});
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "K1", asker_, 0)), (std::vector<std::string>{"s1"}));
  EXPECT_TRUE(Names(FindObjectsWithLabel(1, "K7", asker_, 0)).empty());
}

TEST_F(LabelsTest, StopsAfter127MatchesAndEndsWithNull) {
  for (int i = 0; i < 130; ++i) Tagged("m" + std::to_string(i), "K1");
  KbObject** found = FindObjectsWithLabel(1, "K1", asker_, 0);
  const std::vector<std::string> names = Names(found);
  ASSERT_EQ(names.size(), static_cast<std::size_t>(kMaxLabelMatches));
  EXPECT_EQ(names.front(), "m0");
  EXPECT_EQ(names.back(), "m126");
  EXPECT_EQ(found[kMaxLabelMatches], nullptr);
  // The buffer is reused: a search that finds nothing leaves it empty.
  EXPECT_EQ(FindObjectsWithLabel(1, "none", asker_, 0)[0], nullptr);
}

TEST_F(LabelsTest, DdeOutputWithoutTagUsesTheDdeSlotByOption) {
  Run({"OCO(DDEOutput [DXF,rechteck])"});
  Place("dde", "DDEOutput", 1);
  Run({"OSV(dde " + Str(names::kStrDuvLabelSlot) + " STRING OUT1)",
       "OSV(dde " + Str(names::kStrDdeLabelSlot) + " STRING OUT2)"});
  host_.options.dde_duv_mode = 1;
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "OUT1", asker_, 0)), (std::vector<std::string>{"dde"}));
  host_.options.dde_duv_mode = 0;
  EXPECT_EQ(Names(FindObjectsWithLabel(1, "OUT2", asker_, 0)), (std::vector<std::string>{"dde"}));
}

}  // namespace
